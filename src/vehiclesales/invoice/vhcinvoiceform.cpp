// The vehicle invoice window: creation, the five open routines, loading the deal and the
// header (prefix, VAT code, KSH number, customer, payment terms, bank and dates).

#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "base/numbertext.h"
#include "vehiclesales/invoice/vhcinvoice_p.h"

#include "base/format.h"
#include "base/langtext.h"
#include "crm/customerevents.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/prefixes/prefixchooser.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/rate.h"
#include "partners/customerselect.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::vhc;
using namespace qiro::vhc::detail;
using namespace vhcinv;

namespace vhcinv {

// May be null, which is why the helpers below test it and fall back to a neutral value: false, 0,
// an empty text, currency 1 or two decimals.
Tdata_mod *dm()
{
    return Tdata_mod::Instance();
}

// A setting reads as off while there is no data module, so a caller can't tell "not set" from "not
// reachable".
bool flag(const char *code)
{
    Tdata_mod *d = dm();
    return d && d->GetSysParamFlag(QLatin1String(code));
}

int num(const QString &code)
{
    Tdata_mod *d = dm();
    return d ? d->GetSysParamInt(code) : 0;
}

QString str(const QString &code)
{
    Tdata_mod *d = dm();
    return d ? d->GetSysParamStr(code) : QString();
}

// Trimmed and in capitals, so that callers can compare it directly with codes such as "CZ", "SK"
// or "RO" however the setting was typed.
QString locality()
{
    return str(QStringLiteral("locality_version")).trimmed().toUpper();
}

// The built-in text is UTF-8, and the accented Hungarian captions come out right only through
// fromUtf8. Id 0 is used for texts that are given here without a number of their own.
QString txt(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void warn(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

// The ampersand marks the keyboard shortcut in a caption and is taken out: a label "&Fizetési mód"
// gives "Fizetési mód kötelező!". A null label leaves the name empty.
QString required(QLabel *label)
{
    return FormatB(txt(2205198, "%s kötelező!"), {label ? label->text().remove(u'&') : QString()});
}

// Gives an empty text when there is no data module, or when GetCurrencyIsoCode leaves the code as
// it was.
QString iso(int currencyId)
{
    QString code;
    if (Tdata_mod *d = dm())
        d->GetCurrencyIsoCode(currencyId, code);
    return code;
}

// Without a currency two decimals are assumed and no query is run. For an id above 0 the database
// is asked, and if no row comes back toInt() makes it 0 decimals.
int decimalsOf(int currencyId)
{
    if (currencyId <= 0)
        return 2;
    return VhcQueryRow(QStringLiteral("select def_decimal(:pid) dec from dual"), {{QStringLiteral("pid"), currencyId}})
        .value(QStringLiteral("DEC"))
        .toInt();
}

int localCurrency()
{
    Tdata_mod *d = dm();
    return d ? d->DefaultCurrencyData().currency_id : 1;
}

int localDecimals()
{
    Tdata_mod *d = dm();
    return d ? d->DefaultCurrencyData().currency_decimal : 2;
}

// The order of the tests matters: no currency gives 0 before anything is looked up, and the home
// currency gives 1 without needing a recorded rate. A result of 0 therefore means "no rate", and
// the callers treat it that way.
double rateOn(int currencyId, const QDate &date, bool tell)
{
    if (currencyId <= 0)
        return 0;
    if (currencyId == localCurrency())
        return 1;
    Tdata_mod *d = dm();
    // Asking for a message means passing the currency's code as the last argument; a quiet call
    // passes an empty text there.
    return d ? d->GetCurrencyRate(currencyId, QStringLiteral("N"), false, date, tell ? iso(currencyId) : QString())
             : 0;
}

qiro::Decimal dec(double value)
{
    return qiro::Decimal::FromDouble(value);
}

double dbl(const qiro::Decimal &value)
{
    return value.ToDouble();
}

QVariant lookupKey(TZDBLookupComboBox *c)
{
    return c ? c->KeyValue() : QVariant();
}

int lookupInt(TZDBLookupComboBox *c)
{
    return lookupKey(c).toInt();
}

// For values the program sets itself. The signals are blocked, so the OnKeyValueChanged handlers
// connected in buildControls do not run, and the caller has to bring dependent values up to date
// on its own, as SetupTaxAndKsh does with the VAT rate.
void setLookup(TZDBLookupComboBox *c, const QVariant &key)
{
    const QSignalBlocker quiet(c);
    // The list is opened first, so that the key has rows to be matched against when it is set.
    OpenLookupListQuiet(c);
    c->SetKeyValue(key);
}

} // namespace vhcinv

namespace {

// An amount or a rate of the window, shown in its decimals without the workstation's currency
// sign: the code of the amount's currency stands beside it, and an amount in euros is no
// amount of forints.
TZCurrencyEdit *amountEdit(QWidget *parent, const char *name, int decimals = 2, bool readOnly = true)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    // The same pattern serves both signs: with 2 decimals the format becomes ",0.00;-,0.00", the
    // part behind the semicolon being for negative values.
    const QString number = QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'));
    e->SetDisplayFormat(number + QStringLiteral(";-") + number);
    e->setReadOnly(readOnly);
    return e;
}

QLineEdit *textEdit(QWidget *parent, const char *name, bool readOnly = true)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(readOnly);
    return e;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

TZButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new TZButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// key is the column whose value KeyValue() returns and list the column the user sees. Both have to
// be among the columns of the source's query; a null source leaves the box without a list.
TZDBLookupComboBox *lookup(QWidget *parent, const char *name, const char *key, const char *list, TDataSource *source)
{
    auto *c = new TZDBLookupComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->SetKeyField(QLatin1String(key));
    c->SetListField(QLatin1String(list));
    if (source)
        c->SetListSource(source);
    return c;
}

TZDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QTableWidget *table(QWidget *parent, const char *name, const QStringList &headers)
{
    // The number of headers fixes the number of columns, so code that fills a table by column
    // index depends on the order of the captions passed in.
    auto *t = new QTableWidget(0, int(headers.size()), parent);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(headers);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

} // namespace

// --- Creation ------------------------------------------------------------------------------------

TfrmVhcInvoice::TfrmVhcInvoice(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmVhcInvoice"));
    setWindowTitle(txt(0, "Új gépkocsi számla"));
    // Created before the controls, because handlers connected in buildControls read its record
    // count.
    memDeposit = new TZMemTable;
    // Building sets keys, ranges and texts, which fires change signals. Under this flag the
    // handlers that test FLoading return at once and don't calculate with half a window.
    const QScopedValueRollback<bool> loading(FLoading, true);
    buildControls();
    // With this setting the issue and VAT dates follow the performance date. The edits are only
    // hidden, not left out: de_perform_dExit still fills them, and it recognises the setting by
    // de_create_d being hidden.
    if (flag("inv_credate_perform_date"))
        for (QWidget *w : {static_cast<QWidget *>(de_create_d), static_cast<QWidget *>(de_vat_date),
                           static_cast<QWidget *>(lb_vat_date), static_cast<QWidget *>(lb_create_d)})
            w->setVisible(false);
    pctrl_main->setCurrentWidget(ts_cardatas);
    restoreLayout();
}

namespace {
// The key under which saveLayout writes and restoreLayout reads the grid's columns. With any other
// text the layouts stored so far would no longer be found.
const char kDepositLayout[] = "vhc_invocie_DepositTableView";
} // namespace

// The window's size and the deposit grid's columns as the user last left them.
void TfrmVhcInvoice::restoreLayout()
{
    // Called at the end of the constructor, as the grid's header must exist before its state can
    // be put back. Without a data module the built sizes simply stay.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    if (Tdata_mod *d = dm()) {
        try {
            const QString state = d->ProfileReadString(QStringLiteral("GRID_LAYOUT"), QLatin1String(kDepositLayout),
                                                       QString());
            // saveState() gives bytes, which the profile keeps as Base64 text; here they are
            // turned back. An empty text means nothing was stored yet.
            if (!state.isEmpty())
                DepositTableView->horizontalHeader()->restoreState(QByteArray::fromBase64(state.toLatin1()));
        } catch (const std::exception &) {
            // A layout that cannot be read leaves the columns as built.
        }
    }
}

// The counterpart of restoreLayout, run from done() while the grid still exists. A failure to
// write the columns is swallowed, so it can't keep the window from closing.
void TfrmVhcInvoice::saveLayout()
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    if (Tdata_mod *d = dm()) {
        try {
            d->ProfileWriteString(QStringLiteral("GRID_LAYOUT"), QLatin1String(kDepositLayout),
                                  QString::fromLatin1(DepositTableView->horizontalHeader()->saveState().toBase64()));
        } catch (const std::exception &) {
            // The invoice is not the worse for a layout not kept.
        }
    }
}

TfrmVhcInvoice::~TfrmVhcInvoice()
{
    // The look-ups let go of their lists before the lists go.
    for (TZDBLookupComboBox *c : {cdb_paytype, dbc_bank, cdb_invoice_currency, cdb_contract_currency, cdb_tax})
        if (c)
            c->SetListSource(nullptr);
    // memDeposit has no parent widget that would delete it, so this is the one place where it is
    // freed.
    delete memDeposit;
}

// Builds the header and the three pages and then connects the header's signals. The object names
// are more than labels: UpdateRateChargeControls, openVhcInvoice, RefreshDepositGrid and
// RefreshOfficialCharges find controls by them with findChild, so a renamed control silently drops
// out of that code.
void TfrmVhcInvoice::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    PanelVevoFej = new QWidget(this);
    PanelVevoFej->setObjectName(QStringLiteral("PanelVevoFej"));
    auto *head = new QHBoxLayout(PanelVevoFej);
    head->setContentsMargins(0, 0, 0, 0);

    auto *site = new QGroupBox(txt(0, "Telephely"), PanelVevoFej);
    site->setObjectName(QStringLiteral("GroupBox1"));
    auto *siteForm = new QFormLayout(site);
    ce_own_data = textEdit(site, "ce_own_data");
    Memo3 = new QPlainTextEdit(site);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setMaximumHeight(Memo3->fontMetrics().lineSpacing() * 4);
    siteForm->addRow(ce_own_data);
    siteForm->addRow(Memo3);
    // m_lists owns the data source and the look-up only points to it, which is why the destructor
    // has to detach the two. The list itself is opened later, in PrepareInvoice.
    dbc_bank = lookup(site, "dbc_bank", "BANK_ID", "NAME",
                      m_lists.Add(QStringLiteral("select bank_id, name, deviza from bank where deleted is null order by name")));
    siteForm->addRow(txt(0, "Bank"), dbc_bank);
    eOrderNumber = textEdit(site, "eOrderNumber");
    siteForm->addRow(txt(1004565, "Rendelés szám"), eOrderNumber);

    auto *document = new QGroupBox(PanelVevoFej);
    document->setObjectName(QStringLiteral("GroupBox4"));
    auto *docGrid = new QGridLayout(document);
    e_inv_number = textEdit(document, "e_inv_number");
    cdb_paytype = lookup(document, "cdb_paytype", "PAYTYPE_ID", "DESCRIPTION",
                         m_lists.Add(QStringLiteral("select paytype_id, description, ptype_type, def_deadline from paytype "
                                                   "where deleted is null order by paytype_id")));
    de_create_d = dateEdit(document, "de_create_d");
    de_perform_d = dateEdit(document, "de_perform_d");
    de_vat_date = dateEdit(document, "de_vat_date");
    d_dedal_d = dateEdit(document, "d_dedal_d");
    lb_create_d = label(document, "lb_create_d", txt(0, "Számla kelte"));
    lb_perform_d = label(document, "lb_perform_d", txt(0, "Telj.dátum"));
    lb_vat_date = label(document, "lb_vat_date", txt(0, "Áfa dátum"));
    // One of the few header fields the user may type in; textEdit makes the others read-only
    // unless false is passed.
    e_memo = textEdit(document, "e_memo", false);
    chk_print_after_write = new QCheckBox(txt(1094630, "Print after write"), document);
    chk_print_after_write->setObjectName(QStringLiteral("chk_print_after_write"));
    // r is the current grid row. The caption uses r and the edit behind it r++, so each pair
    // shares a row and the next pair moves down; a new pair has to keep that pattern.
    int r = 0;
    docGrid->addWidget(label(document, "lb_inv_number", txt(0, "Számlaszám")), r, 0);
    docGrid->addWidget(e_inv_number, r++, 1);
    docGrid->addWidget(label(document, "lb_paytype", txt(0, "&Fizetési mód")), r, 0);
    docGrid->addWidget(cdb_paytype, r++, 1);
    docGrid->addWidget(lb_create_d, r, 0);
    docGrid->addWidget(de_create_d, r++, 1);
    docGrid->addWidget(lb_perform_d, r, 0);
    docGrid->addWidget(de_perform_d, r++, 1);
    docGrid->addWidget(lb_vat_date, r, 0);
    docGrid->addWidget(de_vat_date, r++, 1);
    docGrid->addWidget(label(document, "lb_dedal_d", txt(0, "Fizetési határidő")), r, 0);
    docGrid->addWidget(d_dedal_d, r++, 1);
    docGrid->addWidget(label(document, "lb_memo", txt(0, "Egyéb adatok")), r, 0);
    docGrid->addWidget(e_memo, r++, 1);
    docGrid->addWidget(chk_print_after_write, r++, 1);

    auto *customer = new QGroupBox(txt(0, "Vevő"), PanelVevoFej);
    customer->setObjectName(QStringLiteral("GroupBox2"));
    auto *cusLayout = new QVBoxLayout(customer);
    // The customer the invoice is made out to, which may be the financier. cmbeCustomer on the
    // vehicle page shows the deal's customer instead.
    Ce_Customer = new TZComboEdit(customer);
    Ce_Customer->setObjectName(QStringLiteral("Ce_Customer"));
    Memo1 = new QPlainTextEdit(customer);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    ZSpb_cusevents = button(customer, "ZSpb_cusevents", QStringLiteral("!"));
    ZSpb_cusevents->setFixedWidth(28);
    auto *cusRow = new QHBoxLayout;
    cusRow->addWidget(Ce_Customer, 1);
    cusRow->addWidget(ZSpb_cusevents);
    cusLayout->addLayout(cusRow);
    cusLayout->addWidget(Memo1);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] { ZSpb_cuseventsClick(); });
    head->addWidget(site);
    head->addWidget(document);
    head->addWidget(customer, 1);
    layout->addWidget(PanelVevoFej);

    pctrl_main = new QTabWidget(this);
    pctrl_main->setObjectName(QStringLiteral("pctrl_main"));
    // Each page scrolls where the screen is lower than its fields, rather than laying them
    // over each other.
    const auto scrolling = [](QWidget *content) {
        auto *page = new QWidget;
        // The wrapper takes over the content's name before the content is renamed. For
        // "ts_invoice" the page keeps that name, the fields become "ts_invoice_fields" and the
        // scroll area "ts_invoice_scroll", so a search by the old name finds the tab page.
        page->setObjectName(content->objectName());
        content->setObjectName(content->objectName() + QStringLiteral("_fields"));
        auto *pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto *area = new QScrollArea(page);
        area->setObjectName(page->objectName() + QStringLiteral("_scroll"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        // The scroll area becomes the owner of the content, so the page built without a parent is
        // freed together with the tab.
        area->setWidget(content);
        pageLayout->addWidget(area);
        return page;
    };
    // The members point to the wrapper returned here, not to the widget the build method made. The
    // tab widget knows only the wrapper, so comparisons with currentWidget() and calls of
    // setCurrentWidget() need this pointer.
    ts_cardatas = scrolling(buildVehiclePage());
    ts_invoice = scrolling(buildInvoicePage());
    TS_sumtax = scrolling(buildSumTaxPage());
    pctrl_main->addTab(ts_cardatas, txt(0, "Gépkocsi adatok"));
    pctrl_main->addTab(ts_invoice, txt(0, "Számlázás"));
    pctrl_main->addTab(TS_sumtax, txt(0, "ÁFA összesítő"));
    layout->addWidget(pctrl_main, 1);

    // These connections come after the pages are built, because cdb_tax and cdb_invoice_currency
    // are created in buildVehiclePage and would still be null further up.
    connect(Ce_Customer, &TZCustomComboEdit::OnButtonClick, this, [this] { Ce_CustomerButtonClick(); });
    connect(cdb_paytype, &TZDBLookupControl::OnKeyValueChanged, this, [this] { cdb_paytypeCloseUp(); });
    connect(cdb_tax, &TZDBLookupControl::OnKeyValueChanged, this, [this] { cdb_taxKeyValueChanged(); });
    connect(cdb_invoice_currency, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { cdb_invoice_currencyKeyValueChanged(false); });
    // Connected only after the tabs were added: the first addTab already changes the current page,
    // and pctrl_mainChange should not run for that.
    connect(pctrl_main, &QTabWidget::currentChanged, this, [this] { pctrl_mainChange(); });
    connect(d_dedal_d, &TZDateEdit::OnExit, this, [this] { d_dedal_dExit(); });
    connect(de_create_d, &TZDateEdit::OnExit, this, [this] { de_create_dExit(); });
    connect(de_perform_d, &TZDateEdit::OnExit, this, [this] { de_perform_dExit(); });
    connect(de_vat_date, &TZDateEdit::OnExit, this, [this] { de_vat_dateExit(); });
}

QWidget *TfrmVhcInvoice::buildVehiclePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_cardatas"));
    auto *grid = new QGridLayout(page);

    auto *vehicle = new QGroupBox(txt(0, "Gépkocsi"), page);
    auto *vForm = new QFormLayout(vehicle);
    eMarka = textEdit(vehicle, "eMarka");
    eModel = textEdit(vehicle, "eModel");
    eFelszereltseg = textEdit(vehicle, "eFelszereltseg");
    eMotortipus = textEdit(vehicle, "eMotortipus");
    eKivitel = textEdit(vehicle, "eKivitel");
    eMotorszam = textEdit(vehicle, "eMotorszam");
    eAlvazszam = textEdit(vehicle, "eAlvazszam");
    eRendszam = textEdit(vehicle, "eRendszam");
    ZLabel14 = label(vehicle, "ZLabel14", txt(0, "Alvázszám"));
    vForm->addRow(txt(0, "Márka"), eMarka);
    vForm->addRow(txt(0, "Modell"), eModel);
    vForm->addRow(txt(0, "Felszereltség"), eFelszereltseg);
    vForm->addRow(txt(0, "Motortípus"), eMotortipus);
    vForm->addRow(txt(0, "Kivitel"), eKivitel);
    vForm->addRow(txt(0, "Motorszám"), eMotorszam);
    vForm->addRow(ZLabel14, eAlvazszam);
    vForm->addRow(txt(0, "Rendszám"), eRendszam);
    chb_fleet = new QCheckBox(txt(0, "Flottás értékesítés"), vehicle);
    chb_fleet->setObjectName(QStringLiteral("chb_fleet"));
    // Only shows what FillFromNcar read from the deal. ChooseInvoicePrefix reads the tick again as
    // the fleet mark for the prefix, so it is not mere decoration.
    chb_fleet->setEnabled(false);
    vForm->addRow(chb_fleet);
    // Both partners of the deal are displayed here but can't be changed; the customer of the
    // invoice is picked in Ce_Customer.
    cmbeCustomer = new TZComboEdit(vehicle);
    cmbeCustomer->setObjectName(QStringLiteral("cmbeCustomer"));
    cmbeCustomer->setEnabled(false);
    cmbeFinancier = new TZComboEdit(vehicle);
    cmbeFinancier->setObjectName(QStringLiteral("cmbeFinancier"));
    cmbeFinancier->setEnabled(false);
    // Stays hidden. DisplayCustomer wants a memo beside the name edit, and this one and ZMemo4
    // serve as its targets for the customer and the financier.
    ZMemo3 = new QPlainTextEdit(vehicle);
    ZMemo3->setObjectName(QStringLiteral("ZMemo3"));
    ZMemo3->setVisible(false);
    ZMemo4 = new QPlainTextEdit(vehicle);
    ZMemo4->setObjectName(QStringLiteral("ZMemo4"));
    ZMemo4->setVisible(false);
    vForm->addRow(txt(0, "Vevő"), cmbeCustomer);
    vForm->addRow(txt(0, "Finanszírozó"), cmbeFinancier);
    // The text is used as data too: PreselectDeposits and ApplyDepositSelection compare it with
    // the export type name of the deposits. It must stay the name the database gives.
    e_export = textEdit(vehicle, "e_export");
    vForm->addRow(txt(0, "Export típus"), e_export);
    grid->addWidget(vehicle, 0, 0, 2, 1);

    auto *rates = new QGroupBox(txt(0, "Devizanem"), page);
    auto *rGrid = new QGridLayout(rates);
    lb_contract_currency = label(rates, "lb_contract_currency", txt(0, "Szerződés devizanem"));
    lb_contract_currency_rate = label(rates, "lb_contract_currency_rate", txt(0, "Árfolyam"));
    lb_invoice_currency = label(rates, "lb_invoice_currency", txt(0, "Számlázás devizanem"));
    lb_invoice_currency_rate = label(rates, "lb_invoice_currency_rate", txt(0, "Árfolyam"));
    // One source serves both currency look-ups, so the currencies are read once and both show the
    // same order.
    TDataSource *currencies = m_lists.Add(QStringLiteral(
        "select currency_id, name, iso_code, dec curr_decimal from currency where deleted is null order by currency_id"));
    cdb_contract_currency =
        lookup(rates, "cdb_contract_currency", "CURRENCY_ID", "NAME", currencies);
    cdb_contract_currency->SetReadOnly(true);
    cdb_invoice_currency =
        lookup(rates, "cdb_invoice_currency", "CURRENCY_ID", "NAME", currencies);
    // A key of -1 stands for "no currency". lookupInt then gives a value below 1, for which rateOn
    // returns 0 and decimalsOf 2, and which makes PrepareInvoice fill in the home currency.
    for (TZDBLookupComboBox *c : {cdb_contract_currency, cdb_invoice_currency}) {
        c->SetNullValue(-1);
        c->SetKeyValue(-1);
    }
    // The plain rates show six decimals, the surcharge and the full rate four. Of these edits only
    // the surcharge can be typed in; the others are filled by code.
    cue_contract_currency_rate = amountEdit(rates, "cue_contract_currency_rate", 6);
    cue_rate_charge = amountEdit(rates, "cue_rate_charge", 4, false);
    // The surcharge is a percent of the contract rate and reads as one.
    cue_rate_charge->SetDisplayFormat(QStringLiteral(",0.0000 %;-,0.0000 %"));
    cue_contract_currency_rate_full = amountEdit(rates, "cue_contract_currency_rate_full", 4);
    cue_invoice_currency_rate = amountEdit(rates, "cue_invoice_currency_rate", 6);
    rGrid->addWidget(lb_contract_currency, 0, 0);
    rGrid->addWidget(cdb_contract_currency, 0, 1);
    rGrid->addWidget(lb_contract_currency_rate, 0, 2);
    rGrid->addWidget(cue_contract_currency_rate, 0, 3);
    rGrid->addWidget(label(rates, "lb_rate_charge", txt(0, "Árfolyam felár")), 1, 0);
    // The spin box is a second handle on cue_rate_charge and moves in whole percents.
    // UpdateRateChargeControls keeps the two in step whichever was changed.
    updnw_rate_charge = new QSpinBox(rates);
    updnw_rate_charge->setObjectName(QStringLiteral("updnw_rate_charge"));
    updnw_rate_charge->setRange(-100, 100);
    auto *charge = new QHBoxLayout;
    charge->addWidget(cue_rate_charge, 1);
    charge->addWidget(updnw_rate_charge);
    rGrid->addLayout(charge, 1, 1);
    // This label and lb_rate_charge have no member of their own; UpdateRateChargeControls finds
    // them by name to show or hide them with the surcharge.
    rGrid->addWidget(label(rates, "lb_rate_charge_operator", QStringLiteral("=>")), 1, 2);
    rGrid->addWidget(cue_contract_currency_rate_full, 1, 3);
    rGrid->addWidget(lb_invoice_currency, 2, 0);
    rGrid->addWidget(cdb_invoice_currency, 2, 1);
    rGrid->addWidget(lb_invoice_currency_rate, 2, 2);
    rGrid->addWidget(cue_invoice_currency_rate, 2, 3);
    chbDepositInContractCurrency = new QCheckBox(txt(0, "Előlegek beszámítása szerz. devizanemében"), rates);
    chbDepositInContractCurrency->setObjectName(QStringLiteral("chbDepositInContractCurrency"));
    rGrid->addWidget(chbDepositInContractCurrency, 3, 0, 1, 4);
    grid->addWidget(rates, 0, 1);

    auto *amounts = new QGroupBox(txt(0, "Összegek"), page);
    auto *aGrid = new QGridLayout(amounts);
    cueLIST_PRICE_FULL_BR = amountEdit(amounts, "cueLIST_PRICE_FULL_BR");
    cueACCESSORIES_PRICE_FULL_BR = amountEdit(amounts, "cueACCESSORIES_PRICE_FULL_BR");
    cueREG_VAT_PRICE_BR = amountEdit(amounts, "cueREG_VAT_PRICE_BR");
    cueDEPOSIT = amountEdit(amounts, "cueDEPOSIT");
    cueCREDIT = amountEdit(amounts, "cueCREDIT");
    cueOFFICIAL_CHARGES = amountEdit(amounts, "cueOFFICIAL_CHARGES");
    cueFizetendo = amountEdit(amounts, "cueFizetendo");
    cueEloFizetendo = amountEdit(amounts, "cueEloFizetendo", 2, false);
    lbFizetendo = label(amounts, "lbFizetendo", txt(1006008, "Fizetendő"));
    lbFizetendo_CURRENCY = label(amounts, "lbFizetendo_CURRENCY", QString());
    lbDEPOSIT_CURRENCY = label(amounts, "lbDEPOSIT_CURRENCY", QString());
    lbEloFizetendo = label(amounts, "lbEloFizetendo", txt(0, "Fizetendő előleg"));
    lbLIST_PRICE_FULL_BR_CURRENCY = label(amounts, "lbLIST_PRICE_FULL_BR_CURRENCY", QString());
    lbACCESSORIES_PRICE_FULL_BR_CURRENCY = label(amounts, "lbACCESSORIES_PRICE_FULL_BR_CURRENCY", QString());
    lbREG_VAT_PRICE_BR_CURRENCY = label(amounts, "lbREG_VAT_PRICE_BR_CURRENCY", QString());
    lbCREDIT_CURRENCY = label(amounts, "lbCREDIT_CURRENCY", QString());
    lbOFFICIAL_CHARGES_CURRENCY = label(amounts, "lbOFFICIAL_CHARGES_CURRENCY", QString());
    lbEloFizetendo_CURRENCY = label(amounts, "lbEloFizetendo_CURRENCY", QString());
    int r = 0;
    // Adds one row of caption, edit and currency and moves r on, which it captures by reference;
    // the rows added by hand below go on from there. The caption label is returned for callers
    // that need it later.
    const auto addAmount = [&](const QString &caption, QWidget *edit, QLabel *currency) {
        auto *label = new QLabel(caption, amounts);
        aGrid->addWidget(label, r, 0);
        aGrid->addWidget(edit, r, 1);
        if (currency)
            aGrid->addWidget(currency, r, 2);
        ++r;
        return label;
    };
    addAmount(txt(0, "Jármű eladási ára:"), cueLIST_PRICE_FULL_BR, lbLIST_PRICE_FULL_BR_CURRENCY);
    addAmount(txt(0, "Tartozék ár"), cueACCESSORIES_PRICE_FULL_BR, lbACCESSORIES_PRICE_FULL_BR_CURRENCY);
    // The only caption that is kept, because PrepareInvoice hides the whole registration tax row
    // when ncar_registration_vat_enabled is off.
    lbREG_VAT_PRICE_BR = addAmount(txt(0, "Regisztrációs adó"), cueREG_VAT_PRICE_BR, lbREG_VAT_PRICE_BR_CURRENCY);
    lbREG_VAT_PRICE_BR->setObjectName(QStringLiteral("lbREG_VAT_PRICE_BR"));
    addAmount(txt(0, "Levonásra ker. előleg:"), cueDEPOSIT, lbDEPOSIT_CURRENCY);
    addAmount(txt(0, "Hitel összeg"), cueCREDIT, lbCREDIT_CURRENCY);
    addAmount(txt(0, "Hatósági díjak"), cueOFFICIAL_CHARGES, lbOFFICIAL_CHARGES_CURRENCY);
    aGrid->addWidget(lbFizetendo, r, 0);
    aGrid->addWidget(cueFizetendo, r, 1);
    aGrid->addWidget(lbFizetendo_CURRENCY, r++, 2);
    aGrid->addWidget(lbEloFizetendo, r, 0);
    aGrid->addWidget(cueEloFizetendo, r, 1);
    aGrid->addWidget(lbEloFizetendo_CURRENCY, r++, 2);
    grid->addWidget(amounts, 1, 1);

    auto *taxBox = new QGroupBox(txt(0, "ÁFA és KSH"), page);
    auto *tForm = new QFormLayout(taxBox);
    cdb_tax = lookup(taxBox, "cdb_tax", "TAX_ID", "TAX_NAME",
                     m_lists.Add(QStringLiteral("select tax_id, code tax_name, tax_value from taxcode where deleted is "
                                               "null order by tax_id")));
    cmbe_ksh = new TZComboEdit(taxBox);
    cmbe_ksh->setObjectName(QStringLiteral("cmbe_ksh"));
    // Used as a switch between two pages without visible tabs: the KSH number or the booking title
    // of a deposit. openVhcInvoice picks the page by invoice kind.
    pctrl_ksh = new QTabWidget(taxBox);
    pctrl_ksh->setObjectName(QStringLiteral("pctrl_ksh"));
    pctrl_ksh->tabBar()->hide();
    ts_ksh = new QWidget;
    ts_ksh->setObjectName(QStringLiteral("ts_ksh"));
    auto *kshForm = new QFormLayout(ts_ksh);
    lb_ksh = label(ts_ksh, "lb_ksh", txt(0, "KSH szám"));
    kshForm->addRow(lb_ksh, cmbe_ksh);
    ts_jogcim = new QWidget;
    ts_jogcim->setObjectName(QStringLiteral("ts_jogcim"));
    auto *titleForm = new QFormLayout(ts_jogcim);
    cdb_elo_jogcim = new QComboBox(ts_jogcim);
    cdb_elo_jogcim->setObjectName(QStringLiteral("cdb_elo_jogcim"));
    titleForm->addRow(txt(0, "ÁFÁ-s előlegszámla jogcíme"), cdb_elo_jogcim);
    pctrl_ksh->addTab(ts_ksh, QString());
    pctrl_ksh->addTab(ts_jogcim, QString());
    chbkul_afa = new QCheckBox(txt(0, "Különbözeti áfás"), taxBox);
    chbkul_afa->setObjectName(QStringLiteral("chbkul_afa"));
    chbkul_afa->setEnabled(false);
    Chbkerekit = new QCheckBox(txt(0, "Kerekítés"), taxBox);
    Chbkerekit->setObjectName(QStringLiteral("Chbkerekit"));
    tForm->addRow(txt(0, "ÁFA kód"), cdb_tax);
    tForm->addRow(pctrl_ksh);
    tForm->addRow(chbkul_afa);
    tForm->addRow(Chbkerekit);
    grid->addWidget(taxBox, 2, 0);

    // The column order is fixed by other code: RefreshDepositGrid fills the cells by index, and
    // the itemChanged handler takes column 0 as the tick and column 4 as the assigned amount.
    DepositTableView = table(page, "DepositTableView",
                             {txt(0, "Kiválaszt"), txt(0, "Előleg számla"), txt(0, "Započítateľná záloha"),
                              txt(0, "Devizanem"), txt(0, "Beszámított előleg"), txt(0, "Megjegyzés")});
    {
        // An empty deposit list says so inside the grid.
        auto *none = new QLabel(txt(2001688, "Nincs szabad előlegszámla"), DepositTableView->viewport());
        none->setObjectName(QStringLiteral("lbNoFreeDeposit"));
        none->setAlignment(Qt::AlignCenter);
        // A layout on the viewport keeps the label centred over the empty grid when the window is
        // resized. RefreshDepositGrid shows it only while there are no deposit records.
        auto *inside = new QVBoxLayout(DepositTableView->viewport());
        inside->addWidget(none);
    }
    buttonpredepositins = button(page, "buttonpredepositins", txt(0, "Más rendszerben készült előleg számla felvitele"));
    // Hidden until PrepareLists has loaded the deposits.
    buttonpredepositins->setVisible(false);
    auto *depositBox = new QVBoxLayout;
    depositBox->addWidget(DepositTableView, 1);
    depositBox->addWidget(buttonpredepositins, 0, Qt::AlignLeft);
    grid->addLayout(depositBox, 2, 1);

    auto *lists = new QGroupBox(txt(0, "Munkalapok és tartozékok:"), page);
    // openVhcInvoice finds this box by its name and hides it for deposit invoices, for which
    // PrepareLists loads neither work orders nor accessories.
    lists->setObjectName(QStringLiteral("gbWorkform"));
    auto *lLayout = new QHBoxLayout(lists);
    eChktBoxMunkalapok = new QListWidget(lists);
    eChktBoxMunkalapok->setObjectName(QStringLiteral("eChktBoxMunkalapok"));
    // Disabled because the work orders are there to be seen, not chosen; PrepareLists fills the
    // list.
    eChktBoxMunkalapok->setEnabled(false);
    eChktBoxTartozek = new QListWidget(lists);
    eChktBoxTartozek->setObjectName(QStringLiteral("eChktBoxTartozek"));
    // The accessory invoice's own option: the vehicle's data on its lines.
    pWorkformOthers = new QWidget(lists);
    pWorkformOthers->setObjectName(QStringLiteral("pWorkformOthers"));
    auto *others = new QVBoxLayout(pWorkformOthers);
    others->setContentsMargins(0, 0, 0, 0);
    chbtart_gkadatok = new QCheckBox(txt(0, "Tartozék számlán  gk. adatok"), pWorkformOthers);
    chbtart_gkadatok->setObjectName(QStringLiteral("chbtart_gkadatok"));
    others->addWidget(chbtart_gkadatok);
    auto *accessories = new QVBoxLayout;
    accessories->addWidget(eChktBoxTartozek);
    accessories->addWidget(pWorkformOthers);
    lLayout->addWidget(eChktBoxMunkalapok);
    lLayout->addLayout(accessories);
    grid->addWidget(lists, 3, 0);

    auto *charges = new QGroupBox(txt(0, "Hatósági díjak"), page);
    charges->setObjectName(QStringLiteral("ts_hatosagi"));
    // The same box under a second name: openVhcInvoice disables it through this member for deposit
    // and accessory invoices, which locks the grid and its buttons together.
    pg_elo_hatosag = charges;
    auto *cLayout = new QVBoxLayout(charges);
    gridOfficialCharges = table(charges, "gridOfficialCharges", {txt(0, "Jogcím"), txt(0, "Érték")});
    gridOfficialCharges->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cLayout->addWidget(gridOfficialCharges);
    auto *chargeButtons = new QHBoxLayout;
    B_new_hatosagi_rec = button(charges, "B_new_hatosagi_rec", txt(0, "&Uj"));
    // Kept in a local variable only, so RefreshOfficialCharges has to look it up by the name given
    // here when it switches the button on or off.
    auto *modifyCharge = button(charges, "B_mod_hatosagi_rec", txt(0, "&Módosít"));
    b_del_hatosagi_rec = button(charges, "b_del_hatosagi_rec", txt(0, "&Töröl"));
    for (TZButton *b : {B_new_hatosagi_rec, modifyCharge, b_del_hatosagi_rec})
        chargeButtons->addWidget(b);
    chargeButtons->addStretch();
    cLayout->addLayout(chargeButtons);
    connect(B_new_hatosagi_rec, &QPushButton::clicked, this, [this] { B_new_hatosagi_recClick(false); });
    connect(modifyCharge, &QPushButton::clicked, this, [this] { B_new_hatosagi_recClick(true); });
    connect(b_del_hatosagi_rec, &QPushButton::clicked, this, [this] { b_del_hatosagi_recClick(); });
    // There is nothing to change or delete yet; RefreshOfficialCharges enables both as soon as the
    // list holds a charge.
    modifyCharge->setEnabled(false);
    b_del_hatosagi_rec->setEnabled(false);
    grid->addWidget(charges, 3, 1);

    auto *buttons = new QHBoxLayout;
    Btn_Invoice = button(page, "Btn_Invoice", txt(0, "Számlázás"));
    Btn_Cancel = button(page, "Btn_Cancel", txt(0, "Mégsem"));
    buttons->addStretch();
    buttons->addWidget(Btn_Invoice);
    buttons->addWidget(Btn_Cancel);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(Btn_Invoice, &QPushButton::clicked, this, [this] { Btn_InvoiceClick(); });
    connect(buttonpredepositins, &QPushButton::clicked, this, [this] { buttonpredepositinsClick(); });
    connect(cmbe_ksh, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbe_kshButtonClick(); });
    // A typed text is no number of the register until one is chosen.
    connect(cmbe_ksh, &QLineEdit::textEdited, this, [this] { FKshId = 0; });
    // Leaving the field with a typed text opens the register, so that the text is replaced by a
    // real entry. With a chosen number FKshId is not 0 and nothing happens, and an empty field is
    // accepted as it is.
    connect(cmbe_ksh, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && FKshId == 0 && !cmbe_ksh->text().trimmed().isEmpty())
            cmbe_kshButtonClick();
    });
    // The booking title is part of the invoice, so a change by the user drops the temporary one.
    // FLoading filters out the changes PrepareLists makes while it fills the box.
    connect(cdb_elo_jogcim, &QComboBox::currentIndexChanged, this, [this] {
        if (!FLoading)
            ClearTempInvoice(false, true);
    });
    // A changed payable amount makes the invoicing button available again.
    connect(cueFizetendo, &TZCurrencyEdit::textChanged, this, [this] { Btn_Invoice->setEnabled(true); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The caller's deposit amount is set under FLoading, so only an amount typed later invalidates
    // the temporary invoice.
    connect(cueEloFizetendo, &TZCurrencyEdit::textChanged, this, [this] {
        if (!FLoading)
            ClearTempInvoice(false, true);
    });
    connect(updnw_rate_charge, &QSpinBox::valueChanged, this, [this](int position) {
        if (FLoading)
            return;
        // The present surcharge goes in with the position because the spin box knows whole
        // percents only, while the edit holds four decimals. Setting the value runs the
        // textChanged handler of cue_rate_charge, which does the recalculation.
        cue_rate_charge->SetValue(dbl(VhcSurchargeFromPosition(position, dec(cue_rate_charge->Value()))));
    });
    // Insert or F2 in a rate opens the exchange rates, where a missing rate is recorded.
    cue_contract_currency_rate->installEventFilter(this);
    cue_invoice_currency_rate->installEventFilter(this);
    // A rate of 0 converts nothing: it stands in red until a rate is there.
    for (TZCurrencyEdit *rate : {cue_contract_currency_rate, cue_invoice_currency_rate}) {
        // The colour goes back to the window's own text colour once there is a rate, so it also
        // fits a dark palette. The call after connect marks the value the edit starts with, for
        // which no signal comes.
        const auto mark = [this, rate] {
            QPalette colours = rate->palette();
            colours.setColor(QPalette::Text,
                             rate->Value() == 0 ? QColor(Qt::red) : palette().color(QPalette::Text));
            rate->setPalette(colours);
        };
        connect(rate, &TZCurrencyEdit::textChanged, this, mark);
        mark();
    }
    connect(cue_rate_charge, &TZCurrencyEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        // The new surcharge changes the full contract rate, so the rate controls are updated first
        // and the payable amount is worked out from them afterwards.
        UpdateRateChargeControls(false);
        // Until the window is shown PrepareInvoice does the calculating itself.
        if (isVisible())
            CalcPayable(true);
    });
    // clicked comes only from the user. The setChecked calls in PrepareInvoice and
    // UpdateRateChargeControls don't raise it, so they don't start a new preselection.
    connect(chbDepositInContractCurrency, &QCheckBox::clicked, this, [this] {
        if (FLoading)
            return;
        // The other way of offsetting has its own checks in ApplyDepositSelection, so the
        // selection starts afresh and changes made by hand are lost.
        if (memDeposit->RecordCount() > 0)
            PreselectDeposits();
        lbDEPOSIT_CURRENCY->setText(iso(chbDepositInContractCurrency->isVisible() &&
                                                chbDepositInContractCurrency->isChecked()
                                            ? lookupInt(cdb_contract_currency)
                                            : lookupInt(cdb_invoice_currency)));
        CalcPayable(false);
    });
    connect(DepositTableView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        // RefreshDepositGrid writes every cell under FLoading, so from here on it is a change by
        // the user.
        if (FLoading)
            return;
        // Row and state are read from the item before the call. Both methods rebuild the grid,
        // which deletes that item, so it must not be touched after they return.
        if (item->column() == 0)
            DepositSelectedChanged(item->row(), item->checkState() == Qt::Checked);
        else if (item->column() == 4)
            DepositAssignedChanged(item->row(), qiro::ReadNumberText(item->text()));
    });
    // The ticks decide the accessory total, so each change by the user recalculates. The call is
    // quiet; a missing rate shows as red question marks instead of a message for every tick.
    connect(eChktBoxTartozek, &QListWidget::itemChanged, this, [this] {
        if (FLoading)
            return;
        CalcPayable(true);
    });
    // The link exists only while the rate is missing. Calculating again without quiet names the
    // currency, and shows the amount if the rate was recorded in the meantime.
    connect(lbFizetendo_CURRENCY, &QLabel::linkActivated, this, [this] { CalcPayable(false); });
    return page;
}

QWidget *TfrmVhcInvoice::buildInvoicePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_invoice"));
    auto *layout = new QVBoxLayout(page);
    tvInvItems = table(page, "tvInvItems",
                       {txt(0, "Tételszám"), txt(0, "Megnevezés"), txt(0, "Nettó érték"), txt(0, "ÁFA érték"),
                        txt(0, "Bruttó érték")});
    tvInvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tvInvItems, 1);
    auto *items = new QHBoxLayout;
    b_new_rec = button(page, "b_new_rec", txt(2212708, "Új tétel"));
    b_mod_rec = button(page, "b_mod_rec", txt(2050022, "Modify"));
    b_del_rec = button(page, "b_del_rec", txt(1003923, "Delete"));
    cdb_itemtype = new QComboBox(page);
    cdb_itemtype->setObjectName(QStringLiteral("cdb_itemtype"));
    // The data values 7 and 8 are the item types. This is only the starting list:
    // LoadPrefixItemTypes replaces it with the types the chosen prefix allows.
    cdb_itemtype->addItem(txt(0, "Nem cikk tétel"), 7);
    cdb_itemtype->addItem(txt(0, "Megjegyzés sor"), 8);
    items->addWidget(new QLabel(txt(0, "Tétel típus"), page));
    items->addWidget(cdb_itemtype);
    for (TZButton *b : {b_new_rec, b_mod_rec, b_del_rec})
        items->addWidget(b);
    items->addStretch();
    layout->addLayout(items);
    auto *sums = new QGroupBox(txt(0, "Tételek összesen"), page);
    auto *sForm = new QFormLayout(sums);
    // The totals of the temporary invoice's items. They are separate edits from those of the
    // vehicle page, which hold the amounts of the deal.
    ne_netto = amountEdit(sums, "ne_netto");
    ne_tax = amountEdit(sums, "ne_tax");
    ne_brutto = amountEdit(sums, "ne_brutto");
    cueOfficialCharges = amountEdit(sums, "cueOfficialCharges");
    ne_deposit = amountEdit(sums, "ne_deposit");
    ne_hitel = amountEdit(sums, "ne_hitel");
    ne_to_pay = amountEdit(sums, "ne_to_pay");
    sForm->addRow(txt(0, "Nettó"), ne_netto);
    sForm->addRow(txt(0, "ÁFA"), ne_tax);
    sForm->addRow(txt(0, "Bruttó"), ne_brutto);
    sForm->addRow(txt(0, "Hatósági díjak"), cueOfficialCharges);
    sForm->addRow(txt(0, "Összes előleg"), ne_deposit);
    sForm->addRow(txt(0, "Hitel összeg"), ne_hitel);
    sForm->addRow(txt(0, "Fizetendő"), ne_to_pay);
    layout->addWidget(sums);
    grp_delegat = new QGroupBox(txt(0, "Kiközvetítő"), page);
    grp_delegat->setObjectName(QStringLiteral("grp_delegat"));
    auto *delegate = new QFormLayout(grp_delegat);
    e_deleget_name = textEdit(grp_delegat, "e_deleget_name", false);
    e_derlegat_licplate = textEdit(grp_delegat, "e_derlegat_licplate", false);
    e_delegat_personnumber = textEdit(grp_delegat, "e_delegat_personnumber", false);
    e_delegat_time = textEdit(grp_delegat, "e_delegat_time", false);
    delegate->addRow(txt(0, "Név"), e_deleget_name);
    delegate->addRow(txt(0, "Rendszám"), e_derlegat_licplate);
    delegate->addRow(txt(0, "Személyi ig. szám"), e_delegat_personnumber);
    delegate->addRow(txt(0, "Időpont"), e_delegat_time);
    layout->addWidget(grp_delegat);
    auto *buttons = new QHBoxLayout;
    b_close = button(page, "b_close", txt(0, "<== &Vissza"));
    btnFooter = button(page, "btnFooter", txt(0, "Lábléc megjegyzés"));
    b_Ok = button(page, "b_Ok", txt(0, "Ok"));
    Btn_Proforma = button(page, "Btn_Proforma", txt(0, "Proforma"));
    // Nothing can be written or printed as a proforma before there is an invoice on this page.
    b_Ok->setEnabled(false);
    Btn_Proforma->setEnabled(false);
    buttons->addWidget(b_close);
    buttons->addWidget(btnFooter);
    buttons->addStretch();
    buttons->addWidget(Btn_Proforma);
    buttons->addWidget(b_Ok);
    layout->addLayout(buttons);
    // Going back changes the tab, and with it pctrl_mainChange makes the currency and the
    // surcharge editable again.
    connect(b_close, &QPushButton::clicked, this, [this] { pctrl_main->setCurrentWidget(ts_cardatas); });
    // A click on the VAT total opens the VAT summary.
    ne_tax->installEventFilter(this);
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(Btn_Proforma, &QPushButton::clicked, this, [this] { Btn_ProformaClick(); });
    connect(btnFooter, &QPushButton::clicked, this, [this] { btnFooterClick(); });
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    // The row number is the index into qryInvItems, so the table has to be filled in that order.
    // When the table is emptied the row is -1; the range test then gives id 0, and both buttons
    // are switched off.
    connect(tvInvItems, &QTableWidget::currentCellChanged, this, [this](int row) {
        const bool valid = row >= 0 && row < qryInvItems.size();
        FCurrentItemId = valid ? qryInvItems.at(row).value(QStringLiteral("TEMP_ID")).toInt() : 0;
        b_mod_rec->setEnabled(FCurrentItemId != 0);
        b_del_rec->setEnabled(valid && qryInvItems.at(row).value(QStringLiteral("TEMPTYPE_ID")).toInt() == 7);
    });
    return page;
}

QWidget *TfrmVhcInvoice::buildSumTaxPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TS_sumtax"));
    auto *layout = new QVBoxLayout(page);
    tvSumVat = table(page, "tvSumVat",
                     {txt(0, "ÁFA kód megnevezése"), txt(0, "ÁFA százalék"), txt(0, "Nettó"), txt(0, "ÁFA"),
                      txt(0, "Bruttó")});
    tvSumVat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(tvSumVat);
    ZButton1 = button(page, "ZButton1", txt(0, "<== &Vissza"));
    layout->addWidget(ZButton1, 0, Qt::AlignLeft);
    // Returns to the page from which the VAT summary was opened, see ZButton1Click.
    connect(ZButton1, &QPushButton::clicked, this, [this] { ZButton1Click(); });
    return page;
}

// --- Helpers -----------------------------------------------------------------------------------

const QVariantMap &TfrmVhcInvoice::deal() const
{
    // Accessory invoices read the new vehicle's record, because isUsed() is true only for the two
    // used-vehicle kinds. The result is a reference to the member, so it changes when the deal is
    // loaded again.
    return isUsed() ? memUcar : memNcar;
}

bool TfrmVhcInvoice::isUsed() const
{
    return FInvoiceKind == VhcInvUsedFinal || FInvoiceKind == VhcInvUsedDeposit;
}

// Gives an invalid date when the edit holds none; de_perform_dExit relies on that to notice an
// unreadable entry.
QDate TfrmVhcInvoice::performDate() const
{
    return qiro::ToOptionalQDate(de_perform_d->Date());
}

// 10 is for a used vehicle, 9 for a new one, and accessories go as type 7, the one the item type
// list calls "Nem cikk tétel".
int TfrmVhcInvoice::tempTypeForVehicle() const
{
    if (FInvoiceKind == VhcInvAccessory)
        return 7;
    return isUsed() ? 10 : 9;
}

QString TfrmVhcInvoice::kindRight() const
{
    return VhcInvoiceKindRight(FInvoiceKind);
}

// An accessory invoice has no right of its own. The empty text makes openVhcInvoice skip the first
// test, and only inv_edit is asked for. New and used deposits share one right.
QString VhcInvoiceKindRight(int kind)
{
    switch (kind) {
    case VhcInvNewFinal:
        return QStringLiteral("W-INV_TYPE_UGK");
    case VhcInvUsedFinal:
        return QStringLiteral("W-INV_TYPE_HGK");
    case VhcInvNewDeposit:
    case VhcInvUsedDeposit:
        return QStringLiteral("W-INV_TYPE_eloleg");
    default:
        return QString();
    }
}

// --- Opening -----------------------------------------------------------------------------------

namespace {

// The common path of the five open routines: check the rights, create the window, set it up for
// the kind, load the deal with PrepareInvoice and run it modally. When a right is missing, or
// PrepareInvoice gives up, nothing is shown but the message of the step that failed.
void openVhcInvoice(QWidget *owner, const QString &order, int kind, bool rounding, double depositGross,
                    bool depositInContractCurrency)
{
    if (!EnsureDmVHC())
        return;
    Tdata_mod *d = dm();
    if (!d)
        return;
    // The kind's right is named first, then the general invoicing right.
    const QString right = VhcInvoiceKindRight(kind);
    // HasRight is asked without its own message, because ShowNoRightMsg then names the right that
    // is missing.
    if (!right.isEmpty() && !HasRight(right, false)) {
        d->ShowNoRightMsg(right);
        return;
    }
    if (!HasRight(QStringLiteral("inv_edit"), false)) {
        d->ShowNoRightMsg(QStringLiteral("inv_edit"));
        return;
    }
    auto *f = new TfrmVhcInvoice(owner);
    // The window is used after exec() returns and deleted at the end of this function. If closing
    // deleted it too, it would be freed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->eOrderNumber->setText(order);
    f->ClearTempInvoice(false, false);
    // Has to be set before PrepareInvoice, since the kind decides which deal is read, which lists
    // are loaded and which controls show.
    f->FInvoiceKind = kind;
    {
        // Setting amounts and ticks here would otherwise run handlers that clear or calculate an
        // invoice before the deal is loaded.
        const QScopedValueRollback<bool> loading(f->FLoading, true);
        f->pWorkformOthers->setVisible(kind == VhcInvAccessory);
        switch (kind) {
        case VhcInvNewFinal:
        case VhcInvUsedFinal:
            if (kind == VhcInvNewFinal) {
                // Only remembered here; PrepareInvoice puts it into the check box. It stays at its
                // default for the other kinds.
                f->FCallerDepositInContractCurrency = depositInContractCurrency;
                CheckInvoicedFcjAccessories(order);
            } else {
                f->eChktBoxTartozek->setVisible(false);
            }
            f->Chbkerekit->setChecked(rounding);
            f->pctrl_ksh->setCurrentWidget(f->ts_ksh);
            // The wanted page is made current before the other one is hidden. With the tab bar
            // hidden the user can't switch, so what is set here stays for the life of the window.
            f->pctrl_ksh->setTabVisible(f->pctrl_ksh->indexOf(f->ts_jogcim), false);
            f->pg_elo_hatosag->setEnabled(true);
            break;
        case VhcInvNewDeposit:
        case VhcInvUsedDeposit: {
            f->cueEloFizetendo->SetValue(depositGross);
            // A deposit opens with rounding unticked; the rounding argument counts for the final
            // and accessory kinds.
            f->Chbkerekit->setChecked(false);
            // The box has no member, so it is looked up by the object name buildVehiclePage gave
            // it.
            if (QWidget *w = f->findChild<QWidget *>(QStringLiteral("gbWorkform")))
                w->setVisible(false);
            f->pg_elo_hatosag->setEnabled(false);
            // A deposit invoice with VAT carries the KSH number, one without it the booking title.
            QWidget *shown = flag("deposit_with_vat") ? f->ts_ksh : f->ts_jogcim;
            // With deposit_with_vat set, shown is ts_ksh and hidden is ts_jogcim; without it the
            // two are swapped.
            QWidget *hidden = shown == f->ts_ksh ? f->ts_jogcim : f->ts_ksh;
            f->pctrl_ksh->setTabVisible(f->pctrl_ksh->indexOf(hidden), false);
            f->pctrl_ksh->setCurrentWidget(shown);
            break;
        }
        case VhcInvAccessory:
            f->Chbkerekit->setChecked(rounding);
            f->pctrl_ksh->setCurrentWidget(f->ts_ksh);
            f->pctrl_ksh->setTabVisible(f->pctrl_ksh->indexOf(f->ts_jogcim), false);
            f->pg_elo_hatosag->setEnabled(false);
            break;
        default:
            break;
        }
    }
    // If preparing fails the window is deleted without having been shown. done() doesn't run in
    // that case, so the stored layout is left alone.
    if (f->PrepareInvoice())
        f->exec();
    delete f;
}

} // namespace

void OpenVhcFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, bool depositInContractCurrency)
{
    // The deposit amount is 0, as only the deposit kinds read it. This is the only open routine
    // that passes on the caller's choice of offsetting in the contract currency.
    openVhcInvoice(owner, ownOrderNumber, VhcInvNewFinal, rounding, 0, depositInContractCurrency);
}

void OpenVhcDepositInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, double depositGross)
{
    openVhcInvoice(owner, ownOrderNumber, VhcInvNewDeposit, rounding, depositGross, false);
}

void OpenUcarFinalInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding)
{
    openVhcInvoice(owner, ownOrderNumber, VhcInvUsedFinal, rounding, 0, false);
}

void OpenUcarDepositInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding, double depositGross)
{
    openVhcInvoice(owner, ownOrderNumber, VhcInvUsedDeposit, rounding, depositGross, false);
}

void OpenVhcAccessoryInvoice(QWidget *owner, const QString &ownOrderNumber, bool rounding)
{
    openVhcInvoice(owner, ownOrderNumber, VhcInvAccessory, rounding, 0, false);
}

// --- Preparing -----------------------------------------------------------------------------------

bool TfrmVhcInvoice::PrepareInvoice()
{
    // Loads everything the window needs, in a fixed order: lists and defaults, the deal, its
    // partners, accessories and deposits, VAT code, amounts, prefix and at last the invoiced
    // customer. Each step uses results of those before it. false means the window must not be
    // opened, and the reason has mostly been shown by the step that failed.
    Tdata_mod *d = dm();
    if (!d || eOrderNumber->text().trimmed().isEmpty())
        return false;
    FFinancierId = 0;
    FFooterText.clear();
    {
        // The block ends before the amounts are calculated: UpdateRateChargeControls and
        // CalcPayable return at once while FLoading is true, also when PreselectDeposits reaches
        // them from inside.
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The look-ups need their rows before keys are set in the steps below.
        for (TZDBLookupComboBox *c : {cdb_paytype, dbc_bank, cdb_invoice_currency, cdb_contract_currency, cdb_tax})
            OpenLookupListQuiet(c);
        grp_delegat->setVisible(flag("deleget_visible"));
        lb_ksh->setVisible(flag("use_KSH"));
        cmbe_ksh->setVisible(flag("use_KSH"));
        // The VAT summary page exists only with rounding at the end of the invoice. ne_taxClick
        // tests whether its tab is visible, so the click on the VAT total does nothing otherwise.
        TS_sumtax->setEnabled(flag("invoice_tax_round_in_endofinvoice"));
        pctrl_main->setTabVisible(pctrl_main->indexOf(TS_sumtax), flag("invoice_tax_round_in_endofinvoice"));
        // The registration tax row belongs to installations that keep the tax.
        for (QWidget *w : {static_cast<QWidget *>(lbREG_VAT_PRICE_BR), static_cast<QWidget *>(cueREG_VAT_PRICE_BR),
                           static_cast<QWidget *>(lbREG_VAT_PRICE_BR_CURRENCY)})
            w->setVisible(flag("ncar_registration_vat_enabled"));
        // A deposit invoice shows the deposit to pay and a final or accessory one the payable
        // amount; the two sets of controls exclude each other.
        const bool deposit = IsVhcDepositKind(FInvoiceKind);
        cueEloFizetendo->setVisible(deposit);
        lbEloFizetendo->setVisible(deposit);
        lbEloFizetendo_CURRENCY->setVisible(deposit);
        cueFizetendo->setVisible(!deposit);
        lbFizetendo_CURRENCY->setVisible(!deposit);
        lbFizetendo->setVisible(!deposit);
        lbFizetendo->setText(deposit ? txt(1010282, "Maradvány") : txt(1006008, "Fizetendő"));
        // Put in before the rates are known. UpdateRateChargeControls(true) below takes the tick
        // away again if no surcharge applies to the two currencies.
        chbDepositInContractCurrency->setChecked(FCallerDepositInContractCurrency);
        // The server's date is used, so a workstation with a wrong clock can't date the invoice.
        const QDateTime now = d->GetServerDateTime();
        FPrevPerformDate = now.date();
        for (TZDateEdit *e : {de_create_d, de_perform_d, de_vat_date})
            e->SetDate(qiro::ToDateTime(now.date()));
        d_dedal_d->SetDate(qiro::ToDateTime(now.date().addDays(FDeadlineDays)));
        // A new window has the key -1 and is invoiced in the home currency at rate 1 until the
        // user chooses another.
        if (lookupInt(cdb_invoice_currency) <= 0) {
            setLookup(cdb_invoice_currency, localCurrency());
            cue_invoice_currency_rate->SetValue(1);
        }
        FPrevInvoiceCurrencyId = lookupInt(cdb_invoice_currency);
        ce_own_data->setText(VhcQueryRow(QStringLiteral("select site_name from site where site_id = :psite_id"),
                                         {{QStringLiteral("psite_id"), d->CurrentSiteId()}})
                                 .value(QStringLiteral("SITE_NAME"))
                                 .toString());
        d->LoadSiteAddressMemo(d->CurrentSiteId(), Memo3);
        chbkul_afa->setVisible(FInvoiceKind == VhcInvUsedFinal || FInvoiceKind == VhcInvUsedDeposit);
        // Rounding can be changed only on Czech and Slovak sites; elsewhere the box is hidden and
        // keeps what openVhcInvoice set.
        Chbkerekit->setVisible(locality() == u"CZ" || locality() == u"SK");

        // The rest depends on the deal: its currency, export type, asset mark and partners all
        // come from the row read here.
        if (!(isUsed() ? FillFromUcar() : FillFromNcar()))
            return false;
        const int customer = deal().value(QStringLiteral("CUSTOMER_ID")).toInt();
        if (customer > 0)
            DisplayCustomer(customer, 0, cmbeCustomer, ZMemo3);
        if (FFinancierId > 0)
            DisplayCustomer(FFinancierId, 0, cmbeFinancier, ZMemo4);
        // The lists come before the VAT code, because an accessory invoice takes its code from the
        // accessories just loaded.
        if (!PrepareLists() || !SetupTaxAndKsh())
            return false;
    }
    // Outside the loading block on purpose, as both calls would do nothing in it. The full
    // contract rate must be there before the payable amount is calculated from it.
    UpdateRateChargeControls(true);
    CalcPayable(true);
    // Comes after the deal is read, because the export flag, the fleet mark, the asset mark and
    // the status ids decide which prefix setting applies.
    if (!ChooseInvoicePrefix(FExportFlag))
        return false;
    // Leasing and long-term rent invoice the financier; deposits and accessories may ask.
    const int financing = deal().value(QStringLiteral("SALES_TYPE")).toInt();
    int invoiced = deal().value(QStringLiteral("CUSTOMER_ID")).toInt();
    const int financier = deal().value(QStringLiteral("FINANCIER_ID")).toInt();
    // With SALES_TYPE 1 or 3 and a financier on the deal, a final invoice goes to the financier
    // without asking. For the other kinds the question is put only when inv_elo_cus is set;
    // without it the financier is taken as well. In the remaining cases the deal's customer stays.
    if ((financing == 1 || financing == 3) && financier > 0) {
        if (IsVhcFinalKind(FInvoiceKind))
            invoiced = financier;
        else if (!flag("inv_elo_cus") ||
                 AppMessageDlg(txt(1005542, "A számla a finanszírozó nevére készüljön?"), mtConfirmation,
                               mbYes | mbNo) == mrYes)
            invoiced = financier;
    }
    // Last, because the payment terms loaded along with the customer give way to a pay type fixed
    // by the prefix, which must be known by then.
    if (invoiced > 0)
        SetInvoicedCustomer(invoiced);
    return true;
}

bool TfrmVhcInvoice::FillFromNcar()
{
    // Discounts are read with nvl as 0 and a missing export type as 1, so the sums and comparisons
    // below need no test for null. The car is joined from the left: a deal without a car still
    // gives a row, only with empty vehicle fields.
    memNcar = VhcQueryRow(
        QStringLiteral(
            "select nbd.basic_data_id, nbd.own_order_number, nbd.customer_id, nbd.financier_id, nbd.fin_credit_amount, "
            "nbd.list_price_full_br, nbd.list_price_full_ne, nvl(nbd.discount_price_dealer_br, 0) "
            "discount_price_dealer_br, nvl(nbd.discount_price_dealer_ne, 0) discount_price_dealer_ne, "
            "nvl(nbd.discount_price_action_br, 0) discount_price_action_br, nvl(nbd.discount_price_action_ne, 0) "
            "discount_price_action_ne, nvl(nbd.discount_price_fleet_br, 0) discount_price_fleet_br, "
            "nvl(nbd.discount_price_fleet_ne, 0) discount_price_fleet_ne, nbd.projectguid, c.lic_plate_num "
            "license_plate_number, c.vin_number vin, c.motor_serial, get_car_brand_desc(nbd.brand_id) brand, "
            "c.modell model, c.felszereltseg type, c.kivitel design, c.motor_type motortype, nbd.fleet, "
            "nbd.sales_type, nvl(nbd.export_type, 1) export_type, paramsname('export_type', null, "
            "nvl(nbd.export_type, 1)) export_type_desc, nbd.sell_tax_id, get_taxrate(nbd.sell_tax_id) "
            "sell_tax_value, nbd.sell_currency_id, nbd.ksh_id, get_ksh_description(nbd.ksh_id, null) ksh_name, "
            "nbd.brutto_contract_indicator, nbd.reg_vat_price_ne, nbd.reg_vat_price_br, nbd.reg_vat_tax_id, "
            "get_taxrate(nbd.reg_vat_tax_id) reg_vat_tax_value, nbd.factory_status_id, "
            "system_num_value('inv_booking_code_regado_out') reg_vat_book_id, nbd.reg_vat_currency_id, "
            "def_decimal(nbd.reg_vat_currency_id) reg_vat_currency_dec, nbd.salesman_usr_id, "
            "nvl(nbd.list_price_base_ne, 0) + nvl((select sum(t.sell_price_ne) from ncar_tartozek t where "
            "t.basic_data_id = nbd.basic_data_id and t.chk_szamlara = '1'), 0) lprice_base_accsincl_ne, "
            "(select max(factory_status_id) from factory_status where factory_status_code = 'STOCK') "
            "stock_factory_status_id, (select max(factory_status_id) from factory_status where "
            "factory_status_code = 'DEMO') demo_factory_status_id, nbd.stock_elimination_indicator, (select "
            "nvl(max(f.status_id), 1) from financing_corp_communication f where f.basic_data_id = nbd.basic_data_id) "
            "fin_corp_status, lower(paramsname('VEHICLE_CLASS', null, nbd.fajta)) vehicle_class "
            "from vehicle_order nbd left join car c on c.car_guid = nbd.car_guid and c.deleted is null "
            "where nbd.own_order_number = :pown_order_number"),
        {{QStringLiteral("pown_order_number"), eOrderNumber->text()}});
    // The order number comes from the calling window, so no row points to a wrong call and not to
    // a mistake of the user. false stops PrepareInvoice.
    if (memNcar.isEmpty()) {
        AppMessageDlg(FormatB(QStringLiteral("Programmer error: memNcar is empty for orderno: %s!"),
                              {eOrderNumber->text()}),
                      mtError, mbOK);
        return false;
    }
    const QVariantMap &n = memNcar;
    const auto v = [&n](const char *key) { return n.value(QLatin1String(key)); };
    chb_fleet->setChecked(!v("FLEET").toString().isEmpty());
    chb_fleet->setVisible(true);
    eMarka->setText(v("BRAND").toString());
    eModel->setText(v("MODEL").toString());
    eFelszereltseg->setText(v("TYPE").toString());
    eMotortipus->setText(v("MOTORTYPE").toString());
    eKivitel->setText(v("DESIGN").toString());
    eMotorszam->setText(v("MOTOR_SERIAL").toString());
    eAlvazszam->setText(v("VIN").toString());
    eRendszam->setText(v("LICENSE_PLATE_NUMBER").toString());
    FSalesmanId = v("SALESMAN_USR_ID").toInt();
    FProjectGuid = v("PROJECTGUID").toString();
    // The three discounts come off the list price, net and gross each from their own columns:
    // 10000000 less 500000 fleet and 200000 dealer discount gives 9300000. Decimal keeps the
    // subtraction free of binary rounding.
    const qiro::Decimal net = dec(v("LIST_PRICE_FULL_NE").toDouble()) - dec(v("DISCOUNT_PRICE_FLEET_NE").toDouble()) -
                              dec(v("DISCOUNT_PRICE_DEALER_NE").toDouble()) -
                              dec(v("DISCOUNT_PRICE_ACTION_NE").toDouble());
    const qiro::Decimal gross = dec(v("LIST_PRICE_FULL_BR").toDouble()) - dec(v("DISCOUNT_PRICE_FLEET_BR").toDouble()) -
                                dec(v("DISCOUNT_PRICE_DEALER_BR").toDouble()) -
                                dec(v("DISCOUNT_PRICE_ACTION_BR").toDouble());
    FVehicleNet = dbl(net);
    FVehicleGross = dbl(gross);
    cueLIST_PRICE_FULL_BR->SetValue(FVehicleGross);
    cueACCESSORIES_PRICE_FULL_BR->SetValue(0);
    cueREG_VAT_PRICE_BR->SetValue(v("REG_VAT_PRICE_BR").toDouble());
    const QString loc = locality();
    // The credit lowers the payable amount only for SALES_TYPE 2 on the final invoice, and not on
    // Czech, Slovak or Romanian sites. In the other cases the credit edit is 0.
    const bool credit = v("SALES_TYPE").toInt() == 2 && FInvoiceKind == VhcInvNewFinal && loc != u"CZ" &&
                        loc != u"SK" && loc != u"RO";
    FFinancierId = credit ? v("FINANCIER_ID").toInt() : 0;
    // Types 1 and 3 carry no credit amount here, but their financier is still kept so that
    // PrepareInvoice can display it.
    if (v("SALES_TYPE").toInt() == 1 || v("SALES_TYPE").toInt() == 3)
        FFinancierId = v("FINANCIER_ID").toInt();
    cueCREDIT->SetValue(credit ? v("FIN_CREDIT_AMOUNT").toDouble() : 0);
    int contract = v("SELL_CURRENCY_ID").toInt();
    // A deal without a currency counts as one in the home currency, so the look-up does not stay
    // empty and the rate becomes 1.
    if (contract <= 0)
        contract = localCurrency();
    setLookup(cdb_contract_currency, contract);
    // PrepareInvoice has just set the performance date to the server's day, so this is the rate of
    // that date. A missing rate is reported, leaves 0 in red and doesn't stop the window.
    cue_contract_currency_rate->SetValue(rateOn(contract, dm()->GetServerDateTime().date(), true));
    FExportType = v("EXPORT_TYPE").toInt() > 0 ? v("EXPORT_TYPE").toInt() : 1;
    // The database decides whether the type counts as export: any text in the answer means yes.
    // The flag then switches the accessories to net prices and lets the export prefix be chosen.
    FExportFlag = VhcQueryRow(QStringLiteral("select export_type_export(8, :pexport) flag from dual"),
                              {{QStringLiteral("pexport"), FExportType}})
                      .value(QStringLiteral("FLAG"))
                      .toString()
                      .size() > 0;
    e_export->setText(v("EXPORT_TYPE_DESC").toString());
    e_export->setProperty("Value", FExportType);
    // These database marks count as set when they hold any text, hence the tests on an empty
    // string here and further on.
    FGrossContract = !v("BRUTTO_CONTRACT_INDICATOR").toString().isEmpty();
    lbDEPOSIT_CURRENCY->setText(iso(chbDepositInContractCurrency->isVisible() && chbDepositInContractCurrency->isChecked()
                                        ? contract
                                        : lookupInt(cdb_invoice_currency)));
    ShowAmountCurrencies(contract, v("REG_VAT_CURRENCY_ID").toInt());
    FStockStatusId = v("STOCK_FACTORY_STATUS_ID").toInt();
    FDemoStatusId = v("DEMO_FACTORY_STATUS_ID").toInt();
    FFactoryStatusId = v("FACTORY_STATUS_ID").toInt();
    // When at least one of the stock and demo statuses is defined, the deal's own status decides.
    // Only without both does the stock elimination mark count, and then only together with
    // use_car_inventory_internal_voucher.
    FAsset = FStockStatusId > 0 || FDemoStatusId > 0
                 ? (FFactoryStatusId == FStockStatusId || FFactoryStatusId == FDemoStatusId)
                 : (!v("STOCK_ELIMINATION_INDICATOR").toString().isEmpty() &&
                    flag("use_car_inventory_internal_voucher"));
    return true;
}

void TfrmVhcInvoice::ShowAmountCurrencies(int contractCurrency, int regTaxCurrency)
{
    const QString contract = iso(contractCurrency);
    // The deposit to pay is labelled in the contract currency as well. The payable amount is not
    // among these, because CalcPayable labels it with the invoice currency.
    for (QLabel *label : {lbLIST_PRICE_FULL_BR_CURRENCY, lbACCESSORIES_PRICE_FULL_BR_CURRENCY,
                          lbCREDIT_CURRENCY, lbEloFizetendo_CURRENCY})
        label->setText(contract);
    lbREG_VAT_PRICE_BR_CURRENCY->setText(iso(regTaxCurrency));
    // The official charges are kept and summed in the home currency: the invoice converts them.
    lbOFFICIAL_CHARGES_CURRENCY->setText(iso(localCurrency()));
}

bool TfrmVhcInvoice::FillFromUcar()
{
    // Reads the used vehicle's deal with three VAT codes beside the sale's own: the margin code,
    // the general default and the one for deposits under margin VAT. SetupTaxAndKsh chooses among
    // them.
    memUcar = VhcQueryRow(
        QStringLiteral(
            "select ubd.basic_data_id, ubd.customer_id, ubd.financier_id, get_car_brand_desc(ubd.brand_id) "
            "brand, c.modell, c.felszereltseg, c.kivitel, c.motor_type, c.lic_plate_num, c.vin_number, "
            "c.motor_serial, ubd.projectguid, ubd.fin_credit_amount financed_price_br, ubd.contract_price_br, "
            "ubd.vat_type, ubd.sales_type, nvl(ubd.export_type, 1) export_type, paramsname('export_type', null, "
            "nvl(ubd.export_type, 1)) export_type_desc, ubd.sell_tax_id, get_taxrate(ubd.sell_tax_id) "
            "sell_tax_value, nvl(ubd.sell_currency_id, system_num_value('def_currency')) sell_currency_id, "
            "system_num_value('default_margin_vat_code') kulonb_tax_id, "
            "get_taxrate(system_num_value('default_margin_vat_code')) kulonb_tax_value, "
            "system_num_value('def_tax_A') default_tax_id, get_taxrate(system_num_value('def_tax_A')) "
            "default_tax_value, system_num_value('deposit_vat_code_diff_vat') deposit_tax_id, "
            "get_taxrate(system_num_value('deposit_vat_code_diff_vat')) deposit_tax_value, ubd.ksh_id, "
            "get_ksh_description(ubd.ksh_id, null) ksh_name, ubd.salesman_usr_id, ubd.stock_elimination_indicator, "
            "ubd.asset_flg, nvl(ubd.discount_price_dealer_br, 0) discount_price_dealer_br, "
            "nvl(ubd.discount_price_action_br, 0) discount_price_action_br, nvl(ubd.discount_price_fleet_br, 0) "
            "discount_price_fleet_br, nvl(ubd.discount_price_dealer_ne, 0) discount_price_dealer_ne, "
            "nvl(ubd.discount_price_action_ne, 0) discount_price_action_ne, nvl(ubd.discount_price_fleet_ne, 0) "
            "discount_price_fleet_ne from vehicle_order ubd left join car c on c.car_guid = ubd.car_guid and "
            "c.deleted is null where ubd.own_order_number = :pown_order_number"),
        {{QStringLiteral("pown_order_number"), eOrderNumber->text()}});
    if (memUcar.isEmpty()) {
        AppMessageDlg(FormatB(QStringLiteral("Programmer error: qryUcar is empty for orderno: %s!"),
                              {eOrderNumber->text()}),
                      mtError, mbOK);
        return false;
    }
    const QVariantMap &u = memUcar;
    const auto v = [&u](const char *key) { return u.value(QLatin1String(key)); };
    chb_fleet->setChecked(false);
    // A used vehicle has no fleet mark, so the box is cleared and hidden, and ChooseInvoicePrefix
    // sees "no fleet".
    chb_fleet->setVisible(false);
    eMarka->setText(v("BRAND").toString());
    eModel->setText(v("MODELL").toString());
    eFelszereltseg->setText(v("FELSZERELTSEG").toString());
    eMotortipus->setText(v("MOTOR_TYPE").toString());
    eKivitel->setText(v("KIVITEL").toString());
    eMotorszam->setText(v("MOTOR_SERIAL").toString());
    eAlvazszam->setText(v("VIN_NUMBER").toString());
    eRendszam->setText(v("LIC_PLATE_NUM").toString());
    FSalesmanId = v("SALESMAN_USR_ID").toInt();
    FProjectGuid = v("PROJECTGUID").toString();
    // VAT_TYPE 1 means margin VAT, whose own rate is used in place of the sale's.
    const double rate = v("VAT_TYPE").toInt() == 1 ? v("KULONB_TAX_VALUE").toDouble() : v("SELL_TAX_VALUE").toDouble();
    const qiro::Decimal contractGross = dec(v("CONTRACT_PRICE_BR").toDouble());
    // A used deal has only a gross contract price, so the net is worked out from it and rounded to
    // the home currency's decimals before the net discounts come off. Rounding after the
    // subtraction could give another last digit.
    const qiro::Decimal net = qiro::vhc::VhcNetFromGross(contractGross, dec(rate)).Rounded(localDecimals()) -
                              dec(v("DISCOUNT_PRICE_FLEET_NE").toDouble()) -
                              dec(v("DISCOUNT_PRICE_DEALER_NE").toDouble()) -
                              dec(v("DISCOUNT_PRICE_ACTION_NE").toDouble());
    // The gross discounts come off the contract price directly: 2000000 less an action discount of
    // 100000 gives 1900000.
    const qiro::Decimal gross = contractGross - dec(v("DISCOUNT_PRICE_FLEET_BR").toDouble()) -
                                dec(v("DISCOUNT_PRICE_DEALER_BR").toDouble()) -
                                dec(v("DISCOUNT_PRICE_ACTION_BR").toDouble());
    FVehicleNet = dbl(net);
    FVehicleGross = dbl(gross);
    cueLIST_PRICE_FULL_BR->SetValue(FVehicleGross);
    cueACCESSORIES_PRICE_FULL_BR->SetValue(0);
    cueREG_VAT_PRICE_BR->SetValue(0);
    const QString loc = locality();
    // The same rule as for a new vehicle, only tested against the used final invoice.
    const bool credit = v("SALES_TYPE").toInt() == 2 && FInvoiceKind == VhcInvUsedFinal && loc != u"CZ" &&
                        loc != u"SK" && loc != u"RO";
    FFinancierId = credit ? v("FINANCIER_ID").toInt() : 0;
    cueCREDIT->SetValue(credit ? v("FINANCED_PRICE_BR").toDouble() : 0);
    int contract = v("SELL_CURRENCY_ID").toInt();
    if (contract <= 0)
        contract = localCurrency();
    setLookup(cdb_contract_currency, contract);
    cue_contract_currency_rate->SetValue(rateOn(contract, dm()->GetServerDateTime().date(), true));
    FExportType = v("EXPORT_TYPE").toInt() > 0 ? v("EXPORT_TYPE").toInt() : 1;
    // The first argument is 9 here where FillFromNcar passes 8, so the same export type may be
    // judged differently for the two.
    FExportFlag = VhcQueryRow(QStringLiteral("select export_type_export(9, :pexport) flag from dual"),
                              {{QStringLiteral("pexport"), FExportType}})
                      .value(QStringLiteral("FLAG"))
                      .toString()
                      .size() > 0;
    e_export->setText(v("EXPORT_TYPE_DESC").toString());
    FGrossContract = true;
    // A used vehicle's registration tax is in the contract's currency.
    ShowAmountCurrencies(contract, contract);
    // A used vehicle has its own asset mark, which is enough by itself; the stock elimination mark
    // needs the setting as well.
    FAsset = !v("ASSET_FLG").toString().isEmpty() ||
             (!v("STOCK_ELIMINATION_INDICATOR").toString().isEmpty() && flag("use_car_inventory_internal_voucher"));
    return true;
}

bool TfrmVhcInvoice::PrepareLists()
{
    const QString order = eOrderNumber->text();
    const QVariant basicData = deal().value(QStringLiteral("BASIC_DATA_ID"));
    if (FInvoiceKind == VhcInvNewFinal || FInvoiceKind == VhcInvUsedFinal || FInvoiceKind == VhcInvAccessory) {
        // The order by keeps the records in a steady sequence, and FillAccessoryList turns it into
        // the list's rows. The two must not be sorted apart afterwards, because CalcPayable pairs
        // them by index.
        memAccessories = VhcQueryRows(
            QStringLiteral("select t.tartozek_id ncar_tartozek_id, t.basic_data_id, t.fcj_id, t.fcj_name, "
                           "nvl(t.sell_price_ne, 0) sell_price_ne, nvl(t.sell_price_br, 0) sell_price_br, "
                           "t.chk_szamlara, t.ksh_id, t.sell_currency_id, def_decimal(t.sell_currency_id) sell_currency_dec, "
                           "t.sell_tax_id, get_taxrate(t.sell_tax_id) sell_tax_value, "
                           "t.stat_id, nvl((select min(i.book_id) from fcj_item i where i.fcj_id = t.fcj_id), 0) "
                           "book_id from ncar_tartozek t where t.basic_data_id = :pbasic_data_id "
                           "order by t.tartozek_id"),
            {{QStringLiteral("pbasic_data_id"), basicData}});
        FillAccessoryList();
        // Only work orders of this order number with status 9 are listed.
        memWorkform = VhcQueryRows(
            QStringLiteral("select w.wkf_id, prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkfserial, "
                           "w.advice_date from workform w where w.wkstat_id = :pwkstat_id and w.own_order_no = "
                           ":pown_order_no"),
            {{QStringLiteral("pwkstat_id"), 9}, {QStringLiteral("pown_order_no"), order}});
        eChktBoxMunkalapok->clear();
        for (const QVariantMap &w : memWorkform)
            eChktBoxMunkalapok->addItem(w.value(QStringLiteral("WKFSERIAL")).toString() +
                                        w.value(QStringLiteral("ADVICE_DATE")).toString());
    }
    // Official charges only where the deal kind shows them.
    if (!IsVhcDepositKind(FInvoiceKind)) {
        // Each charge starts with the value 0, and the user enters the amounts. The parameter
        // pused chooses between the mark for new (ugk_flag) and for used vehicles (hgk_flag).
        memOfficialCharges = VhcQueryRows(
            QStringLiteral("select b.book_id, 0 value, b.ref_id_f, nvl(b.ref_id_f_out, 0) ref_id_f_out, "
                           "paramsname('INV_BOOKING_CODES', null, b.book_id) jogcim from gk_hatosagi_dijak h join "
                           "inv_booking_codes b on b.book_id = h.book_id where (:pused = 0 and h.ugk_flag is not null) "
                           "or (:pused = 1 and h.hgk_flag is not null) order by b.book_id"),
            {{QStringLiteral("pused"), isUsed() ? 1 : 0}});
        // One charge without a linked title is enough to stop the window: the list is emptied, the
        // user is told and false goes back to PrepareInvoice.
        for (const QVariantMap &c : memOfficialCharges)
            if (c.value(QStringLiteral("REF_ID_F_OUT")).toInt() == 0) {
                memOfficialCharges.clear();
                warn(txt(1005676, "Hatósági dij kapcsolódó jogcímeket kötelező megadni!"));
                return false;
            }
        RefreshOfficialCharges();
    }
    // A deposit invoice without VAT deposits is booked under the VAT deposit's own title.
    memBookingCode.clear();
    if (IsVhcDepositKind(FInvoiceKind) && !flag("deposit_with_vat")) {
        const int book = num(QStringLiteral("inv_booking_code_ELO_AFA_1"));
        if (book == 0) {
            if (Tdata_mod *d = dm())
                d->ShowSysParamNotSet(QStringLiteral("inv_booking_code_ELO_AFA_1"));
            return false;
        }
        memBookingCode = VhcQueryRow(QStringLiteral("select book_id, description from inv_booking_codes where book_id = "
                                                    ":pbook"),
                                     {{QStringLiteral("pbook"), book}});
    }
    {
        // PrepareInvoice already holds the flag. The rollback restores the value found here, which
        // is true then, so the outer block stays protected after this one ends.
        const QScopedValueRollback<bool> loading(FLoading, true);
        cdb_elo_jogcim->clear();
        if (!memBookingCode.isEmpty())
            cdb_elo_jogcim->addItem(memBookingCode.value(QStringLiteral("DESCRIPTION")).toString(),
                                    memBookingCode.value(QStringLiteral("BOOK_ID")));
    }
    const int customer = deal().value(QStringLiteral("CUSTOMER_ID")).toInt();
    const int financier = deal().value(QStringLiteral("FINANCIER_ID")).toInt();
    // The deposits are looked up with the customer and the financier both, since an invoice for
    // this deal may be made out to either. PreselectDeposits has to follow, as it fills the memo,
    // tick and amount of the new records.
    LoadVhcDepositInvoices(memDeposit, order, customer, financier);
    PreselectDeposits();
    ClearTempInvoice(true, true);
    buttonpredepositins->setVisible(true);
    return true;
}

bool TfrmVhcInvoice::SetupTaxAndKsh()
{
    // Finds the VAT code, its rate and the KSH number for the kind of invoice. The code decides
    // whether the window opens at all: without one the user is warned and the result is false.
    FTaxRate = 0;
    // The code comes from the deal and can't be changed, apart from the margin VAT case below.
    cdb_tax->setEnabled(false);
    const QVariantMap &d = deal();
    if (FInvoiceKind == VhcInvNewDeposit || FInvoiceKind == VhcInvNewFinal) {
        cmbe_ksh->setText(d.value(QStringLiteral("KSH_NAME")).toString());
        FKshId = d.value(QStringLiteral("KSH_ID")).toInt();
        FTaxId = d.value(QStringLiteral("SELL_TAX_ID")).toInt();
        FTaxRate = d.value(QStringLiteral("SELL_TAX_VALUE")).toDouble();
    } else if (isUsed()) {
        cmbe_ksh->setText(d.value(QStringLiteral("KSH_NAME")).toString());
        FKshId = d.value(QStringLiteral("KSH_ID")).toInt();
        const bool margin = d.value(QStringLiteral("VAT_TYPE")).toInt() == 1;
        chbkul_afa->setChecked(margin);
        if (margin) {
            // Under margin VAT the user may choose another code, but only for export types 2 to 5.
            cdb_tax->setEnabled(FExportType >= 2 && FExportType <= 5);
            // The final invoice takes the margin code. A deposit takes the code set for deposits
            // under margin VAT and, if there is none, the general default.
            if (FInvoiceKind == VhcInvUsedFinal) {
                FTaxId = d.value(QStringLiteral("KULONB_TAX_ID")).toInt();
                FTaxRate = d.value(QStringLiteral("KULONB_TAX_VALUE")).toDouble();
            } else if (d.value(QStringLiteral("DEPOSIT_TAX_ID")).toInt() != 0) {
                FTaxId = d.value(QStringLiteral("DEPOSIT_TAX_ID")).toInt();
                FTaxRate = d.value(QStringLiteral("DEPOSIT_TAX_VALUE")).toDouble();
            } else {
                FTaxId = d.value(QStringLiteral("DEFAULT_TAX_ID")).toInt();
                FTaxRate = d.value(QStringLiteral("DEFAULT_TAX_VALUE")).toDouble();
            }
        } else {
            FTaxId = d.value(QStringLiteral("SELL_TAX_ID")).toInt();
            FTaxRate = d.value(QStringLiteral("SELL_TAX_VALUE")).toDouble();
        }
    } else if (FInvoiceKind == VhcInvAccessory && !memAccessories.isEmpty()) {
        // Code, rate and KSH number come from the last accessory in the list, so the invoice
        // starts with that one when the accessories differ.
        const QVariantMap &a = memAccessories.constLast();
        FKshId = a.value(QStringLiteral("KSH_ID")).toInt();
        FTaxId = a.value(QStringLiteral("SELL_TAX_ID")).toInt();
        FTaxRate = a.value(QStringLiteral("SELL_TAX_VALUE")).toDouble();
    }
    // For a deposit with an export type other than 1 the code found above is replaced by an
    // exemption code, and the rate is read again to match. Type 7 asks for its own exemption, the
    // others share one.
    if (IsVhcDepositKind(FInvoiceKind) && FExportType != 1) {
        if (Tdata_mod *d2 = dm())
            FTaxId = FExportType == 7 ? d2->GetVatExemptionTaxId(FExportType, 7, 1, 0, false)
                                      : d2->GetVatExemptionTaxId(FExportType, 5, 1, 0, false);
        FTaxRate = VhcQueryRow(QStringLiteral("select get_taxrate(:ptax) rate from dual"),
                               {{QStringLiteral("ptax"), FTaxId}})
                       .value(QStringLiteral("RATE"))
                       .toDouble();
    }
    if (FTaxId == 0) {
        warn(txt(1006197, "Nem adott meg ÁFA kódot!"));
        return false;
    }
    // Set without signals: cdb_taxKeyValueChanged would query the rate once more, and it is
    // already in FTaxRate.
    setLookup(cdb_tax, FTaxId);
    return true;
}

// Finds the invoice prefix and takes over what hangs on it: bank, pay type, deadline, printing and
// item types. The setting's name comes from VhcInvoicePrefixSetting, its value from the database
// for the current brand. false means no usable prefix, and the window isn't opened.
bool TfrmVhcInvoice::ChooseInvoicePrefix(bool exportFlag)
{
    Tdata_mod *d = dm();
    if (!d)
        return false;
    TVhcPrefixChoice choice;
    choice.kind = FInvoiceKind;
    choice.fleet = chb_fleet->isChecked();
    choice.fleetSettingSet = !str(QStringLiteral("ncar_final_invoice_prefix_fleet")).isEmpty();
    choice.asset = FAsset;
    choice.factoryStatusId = FFactoryStatusId;
    choice.stockStatusId = FStockStatusId;
    choice.demoStatusId = FDemoStatusId;
    choice.depositWithVat = flag("deposit_with_vat");
    choice.locality = locality();
    const QString code = VhcInvoicePrefixSetting(choice);
    const int brand = d->CurrentBrandId();
    // A Czech or Slovak site without the setting picks the final invoice's prefix itself.
    QString picked;
    if ((FInvoiceKind == VhcInvNewFinal || FInvoiceKind == VhcInvUsedFinal) && str(code).trimmed().isEmpty() &&
        (choice.locality == u"CZ" || choice.locality == u"SK")) {
        // Only the chosen prefix is used further; the other variables are there because
        // ChoosePrefixForInvTypes fills them.
        int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
        QString receiptPrefix;
        picked = ChoosePrefixForInvTypes(3, 2, FInvoiceKind == VhcInvNewFinal ? QStringLiteral("(8)")
                                                                              : QStringLiteral("(9)"),
                                         prefixId, movementType, payType, invoiceType, receiptPrefix);
    }
    static const QString columns = QStringLiteral(
        "p.prefix_value, p.prefix_id, p.export_prefix, p.inv_type_id, p.def_bank_id, b.deleted bdeleted, p.autoprint, "
        "system_str_value('dep_pref_vat', :pbrand) dep_pref_vat, system_str_value('dep_pref_vat_usedcar', :pbrand) "
        "dep_pref_vat_usedcar, p.cre_date_sysdate, get_prefix_brand(p.prefix_value) pbrand_id, p.no_cardata_print, "
        "p.default_paytype_id, t.def_deadline, p.deleted from prefix p left join paytype t on t.paytype_id = "
        "p.default_paytype_id left join bank b on b.bank_id = p.def_bank_id");
    // The prefix is either the one in the setting or the one just picked, so one query serves both
    // ways.
    static const QString chosen =
        QStringLiteral("(p.prefix_value = system_str_value(:pcode, :pbrand) or p.prefix_value = :ppicked)");
    QString sql = QStringLiteral("select 0 export_row, ") + columns + QStringLiteral(" where ") + chosen;
    // An export sale may be invoiced under the export prefix linked to the chosen one.
    if (exportFlag)
        sql += QStringLiteral(" union select 1 export_row, ") + columns +
               QStringLiteral(" where p.prefix_id in (select p.export_prefix from prefix p where ") + chosen +
               QLatin1Char(')');
    // The first column is 0 for the chosen prefix and 1 for its export prefix, so the chosen one
    // comes first and constFirst() below can count on it.
    sql += QStringLiteral(" order by 1");
    const QList<QVariantMap> rows =
        VhcQueryRows(sql, {{QStringLiteral("pcode"), code}, {QStringLiteral("pbrand"), brand > 0 ? QVariant(brand) : QVariant()},
                           {QStringLiteral("ppicked"), picked}});
    if (rows.isEmpty()) {
        d->ShowSysParamNotSet(code);
        return false;
    }
    QVariantMap p = rows.constFirst();
    // DELETED holds a text once the prefix was deleted. Such a prefix is refused with the
    // setting's title, so the user knows where to correct it.
    if (!p.value(QStringLiteral("DELETED")).toString().isEmpty()) {
        warn(FormatB(txt(1, "A %s rendszerparaméterben beállított %s prefix törölt! "),
                     {d->GetSysParamTitle(code), p.value(QStringLiteral("PREFIX_VALUE")).toString()}));
        return false;
    }
    // With an export sale (not of the two kinds invoiced at home) the export prefix, the row
    // that has no export prefix of its own.
    if (exportFlag && FExportType != 6 && FExportType != 7 && rows.size() > 1)
        for (const QVariantMap &row : rows)
            if (row.value(QStringLiteral("EXPORT_PREFIX")).toString().isEmpty()) {
                p = row;
                break;
            }
    // An accessory invoice must have a prefix of invoice type 7. It is tested after the export
    // prefix was chosen, so that one is covered as well.
    if (FInvoiceKind == VhcInvAccessory && p.value(QStringLiteral("INV_TYPE_ID")).toInt() != 7) {
        warn(FormatB(txt(2204161, "Rossz tartozékszámla prefix (%s), tipusnak egyéb kimenőnek kell lennie !"),
                     {p.value(QStringLiteral("PREFIX_VALUE")).toString()}));
        return false;
    }
    FPrefixValue = p.value(QStringLiteral("PREFIX_VALUE")).toString();
    FPrefixBrandId = p.value(QStringLiteral("PBRAND_ID")).toInt();
    FPrefixInvTypeId = p.value(QStringLiteral("INV_TYPE_ID")).toInt();
    FPrefixPaytypeId = p.value(QStringLiteral("DEFAULT_PAYTYPE_ID")).toInt();
    FPrefixDeadlineDays = p.value(QStringLiteral("DEF_DEADLINE")).toInt();
    FNoCarDataPrint = !p.value(QStringLiteral("NO_CARDATA_PRINT")).toString().isEmpty();
    // Only deposit invoices have this number, each from its own setting for new or used vehicles.
    // For the other kinds it is emptied.
    FCashierNumber = FInvoiceKind == VhcInvNewDeposit    ? p.value(QStringLiteral("DEP_PREF_VAT")).toString()
                     : FInvoiceKind == VhcInvUsedDeposit ? p.value(QStringLiteral("DEP_PREF_VAT_USEDCAR")).toString()
                                                         : QString();
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // A deleted bank is not offered; the look-up then keeps what it had.
        if (p.value(QStringLiteral("BDELETED")).toString() != u"y")
            setLookup(dbc_bank, p.value(QStringLiteral("DEF_BANK_ID")));
        // The prefix asks for printing, but not where invoices are printed from the cashier.
        chk_print_after_write->setChecked(!p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty() &&
                                          !flag("invoice_print_from_cashier"));
        de_create_d->setReadOnly(!p.value(QStringLiteral("CRE_DATE_SYSDATE")).toString().isEmpty() ||
                                 TNeighbourServices::IsNavOnlineInvoiceActive());
        // A pay type fixed by the prefix wins over the customer's and can't be changed;
        // LoadCustomerPaymentTerms and d_dedal_dExit follow the same rule.
        cdb_paytype->SetReadOnly(FPrefixPaytypeId > 0);
    }
    // Without deposit_with_vat a deposit invoice can't do without the second number, so a missing
    // setting is named and the window stays closed.
    if (!flag("deposit_with_vat") && IsVhcDepositKind(FInvoiceKind) && FCashierNumber.isEmpty()) {
        d->ShowSysParamNotSet(FInvoiceKind == VhcInvNewDeposit ? QStringLiteral("dep_pref_vat")
                                                               : QStringLiteral("dep_pref_vat_usedcar"));
        return false;
    }
    e_inv_number->setText(FPrefixValue);
    LoadPrefixItemTypes();
    return true;
}

void TfrmVhcInvoice::LoadPrefixItemTypes()
{
    QList<int> types;
    // Reads the item types of the prefix in the order they were stored, and that order is kept in
    // the box.
    for (const QVariantMap &row :
         VhcQueryRows(QStringLiteral("select i.temptype_id from prefix_items i join prefix p on p.prefix_id = i.prefix_id "
                                     "where p.prefix_value = :pprefix_value and i.temptype_id is not null order by "
                                     "i.rowid"),
                      {{QStringLiteral("pprefix_value"), FPrefixValue}}))
        types << row.value(QStringLiteral("TEMPTYPE_ID")).toInt();
    cdb_itemtype->clear();
    // Only types 7 and 8 can be added by hand, each once: stored types 8, 7, 8, 9 give "Megjegyzés
    // sor" and then "Nem cikk tétel". With neither of them the box and the new item button are
    // disabled.
    for (int type : std::as_const(types))
        if ((type == 7 || type == 8) && cdb_itemtype->findData(type) < 0)
            cdb_itemtype->addItem(type == 7 ? txt(0, "Nem cikk tétel") : txt(0, "Megjegyzés sor"), type);
    const bool any = cdb_itemtype->count() > 0;
    cdb_itemtype->setEnabled(any);
    b_new_rec->setEnabled(any);
}

void TfrmVhcInvoice::SetInvoicedCustomer(int customerId)
{
    FCustomerId = customerId;
    Tadress_rec address;
    // Shows the customer and at the same time fills address, which is then kept in members, so the
    // invoice holds the address as it was when the customer was chosen.
    DisplayCustomer(customerId, 0, Ce_Customer, Memo1, ZSpb_cusevents, nullptr, nullptr, true, QString(), &address);
    FPostcode = address.PostCode;
    FCity = address.City;
    FCounty = address.County;
    FAddress = address.Address;
    FCountryIso = address.CountryCode;
    // Reads FCustomerId, so it has to come after the new id is stored.
    LoadCustomerPaymentTerms();
}

void TfrmVhcInvoice::LoadCustomerPaymentTerms()
{
    if (FCustomerId <= 0)
        return;
    const QScopedValueRollback<bool> loading(FLoading, true);
    // The deadline depends on deadline_default: while it is null the customer's own def_deadline
    // counts, otherwise the one of the customer's pay type.
    const QVariantMap c = VhcQueryRow(
        QStringLiteral("select decode(c.deadline_default, null, c.def_deadline, p.def_deadline) cus_deadline, "
                       "c.def_paytype_id, c.deadline_default, c.cus_firm_flg from customer c left join paytype p on "
                       "p.paytype_id = c.def_paytype_id where c.cus_id = :pcus_id"),
        {{QStringLiteral("pcus_id"), FCustomerId}});
    FCustomerPaytypeId = c.value(QStringLiteral("DEF_PAYTYPE_ID")).toInt();
    FCustomerDeadlineDays = c.value(QStringLiteral("CUS_DEADLINE")).toInt();
    FCustomerDeadlineDefault = !c.value(QStringLiteral("DEADLINE_DEFAULT")).toString().isEmpty();
    // Any mark other than "M" counts as a company, an empty one included.
    FCompany = c.value(QStringLiteral("CUS_FIRM_FLG")).toString() != u"M";
    // The prefix comes first: its pay type and deadline replace the customer's. Without one the
    // customer's deadline is used, and the customer's pay type if there is any; otherwise the
    // look-up keeps its value.
    if (FPrefixPaytypeId > 0) {
        FDeadlineDays = FPrefixDeadlineDays;
        setLookup(cdb_paytype, FPrefixPaytypeId);
    } else {
        FDeadlineDays = FCustomerDeadlineDays;
        if (FCustomerPaytypeId > 0)
            setLookup(cdb_paytype, FCustomerPaytypeId);
    }
    // The due date is counted from the issue date: 10 March and 8 days give 18 March.
    d_dedal_d->SetDate(qiro::ToDateTime(qiro::ToOptionalQDate(de_create_d->Date()).addDays(FDeadlineDays)));
    // The bank can be chosen only with a pay type whose ptype_type is 2.
    dbc_bank->SetReadOnly(VhcQueryRow(QStringLiteral("select ptype_type from paytype where paytype_id = :pid"),
                                      {{QStringLiteral("pid"), lookupInt(cdb_paytype)}})
                              .value(QStringLiteral("PTYPE_TYPE"))
                              .toInt() != 2);
}

// --- Header handlers --------------------------------------------------------------------------------

void TfrmVhcInvoice::Ce_CustomerButtonClick()
{
    // A copy goes into the chooser, so a cancelled choice leaves FCustomerId as it was.
    int id = FCustomerId;
    if (!ChooseCustomer(id, Ce_Customer, Memo1, ZSpb_cusevents))
        return;
    if (id > 0) {
        SetInvoicedCustomer(id);
        // The temporary invoice was made out to the former customer.
        ClearTempInvoice(false, true);
    }
}

void TfrmVhcInvoice::ZSpb_cuseventsClick()
{
    if (FCustomerId > 0)
        ShowCustomerEvents(FCustomerId);
}

void TfrmVhcInvoice::cdb_paytypeCloseUp()
{
    if (FLoading)
        return;
    Tdata_mod *d = dm();
    const QVariantMap p = VhcQueryRow(QStringLiteral("select ptype_type, def_deadline from paytype where paytype_id = :pid"),
                                      {{QStringLiteral("pid"), lookupInt(cdb_paytype)}});
    const int type = p.value(QStringLiteral("PTYPE_TYPE")).toInt();
    // With ptype_type 1 the invoice is due at once: issue date and deadline both become the
    // server's day, and FDeadlineDays is 0, so a later change of the issue date keeps them equal.
    if (type == 1 && d) {
        const QDate today = d->GetServerDateTime().date();
        de_create_d->SetDate(qiro::ToDateTime(today));
        d_dedal_d->SetDate(qiro::ToDateTime(today));
        FDeadlineDays = 0;
    } else {
        // The customer's own deadline holds only for the customer's own pay type and while
        // DEADLINE_DEFAULT is not set; otherwise the pay type's default counts. With 8 days
        // agreed, choosing another type with a default of 15 gives 15.
        const int days = (lookupInt(cdb_paytype) != FCustomerPaytypeId || FCustomerDeadlineDefault)
                             ? p.value(QStringLiteral("DEF_DEADLINE")).toInt()
                             : FCustomerDeadlineDays;
        // A pay type fixed by the prefix needs no check. Otherwise CheckPaymentDeadline compares
        // the agreed days with the new ones, and if it refuses, the customer's own pay type is put
        // back and the deadline stays.
        if (FPrefixPaytypeId > 0 || (d && d->CheckPaymentDeadline(FCustomerDeadlineDays, days))) {
            FDeadlineDays = days;
            d_dedal_d->SetDate(
                qiro::ToDateTime(qiro::ToOptionalQDate(de_create_d->Date()).addDays(FDeadlineDays)));
        } else {
            const QScopedValueRollback<bool> loading(FLoading, true);
            setLookup(cdb_paytype, FCustomerPaytypeId);
        }
    }
    dbc_bank->SetReadOnly(type != 2);
    ClearTempInvoice(false, true);
}

void TfrmVhcInvoice::cdb_taxKeyValueChanged()
{
    // The id is taken before the FLoading test, so it follows the look-up even while the window is
    // filled. The rate is queried only for a change by the user.
    FTaxId = lookupInt(cdb_tax);
    if (FLoading)
        return;
    FTaxRate = VhcQueryRow(QStringLiteral("select get_taxrate(:ptax) rate from dual"), {{QStringLiteral("ptax"), FTaxId}})
                   .value(QStringLiteral("RATE"))
                   .toDouble();
    ClearTempInvoice(false, true);
}

void TfrmVhcInvoice::d_dedal_dExit()
{
    const QDate created = qiro::ToOptionalQDate(de_create_d->Date());
    const QDate deadline = qiro::ToOptionalQDate(d_dedal_d->Date());
    // With one of the dates empty there is nothing to compare, and the deadline in force is kept.
    if (!created.isValid() || !deadline.isValid())
        return;
    if (deadline < created) {
        warn(txt(1012651, "A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!"));
        d_dedal_d->setFocus();
        return;
    }
    const int days = int(created.daysTo(deadline));
    // Sets the number of days and the shown date together, since de_create_dExit later counts from
    // FDeadlineDays and not from the date in the edit.
    const auto putBack = [&](int allowed) {
        FDeadlineDays = allowed;
        d_dedal_d->SetDate(qiro::ToDateTime(created.addDays(allowed)));
    };
    // With a pay type from the prefix its deadline is the limit: issued on 1 March with 15 days
    // allowed, a due date of 31 March is put back to 16 March. A shorter one is accepted. Without
    // such a pay type CheckPaymentDeadline decides, and a refusal returns to the customer's days.
    if (FPrefixPaytypeId > 0) {
        if (days > FPrefixDeadlineDays) {
            warn(txt(1012984, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"));
            putBack(FPrefixDeadlineDays);
            return;
        }
    } else if (Tdata_mod *d = dm(); d && !d->CheckPaymentDeadline(FCustomerDeadlineDays, days)) {
        putBack(FCustomerDeadlineDays);
        return;
    }
    FDeadlineDays = days;
    ClearTempInvoice(false, true);
}

void TfrmVhcInvoice::de_create_dExit()
{
    const QDate created = qiro::ToOptionalQDate(de_create_d->Date());
    // Moving the issue date moves the due date along, so the number of days agreed stays the same.
    if (created.isValid())
        d_dedal_d->SetDate(qiro::ToDateTime(created.addDays(FDeadlineDays)));
}

void TfrmVhcInvoice::de_perform_dExit()
{
    QDate perform = performDate();
    // A date that cannot be read gives way to the one the edit held before.
    if (!perform.isValid()) {
        if (!FPrevPerformDate.isValid())
            return;
        perform = FPrevPerformDate;
        const QScopedValueRollback<bool> loading(FLoading, true);
        de_perform_d->SetDate(qiro::ToDateTime(perform));
    }
    // The VAT date follows the performance date each time this field is left; a VAT date set by
    // hand before is overwritten.
    de_vat_date->SetDate(qiro::ToDateTime(perform));
    // isHidden() is true only when the edit itself was hidden, which the constructor does for
    // inv_credate_perform_date. isVisible() would also be false before the window is shown.
    if (de_create_d->isHidden()) {
        de_create_d->SetDate(qiro::ToDateTime(perform));
        // Setting the date from code doesn't leave the edit, so its exit handler is called by hand
        // to move the due date too.
        de_create_dExit();
    }
    if (perform != FPrevPerformDate && !FLoading) {
        // A day without the rates of the currencies is undone.
        const int contract = lookupInt(cdb_contract_currency);
        cue_contract_currency_rate->SetValue(rateOn(contract, perform, true));
        // With fromDate a day without a rate for the invoice currency is answered by putting the
        // former date back into de_perform_d.
        cdb_invoice_currencyKeyValueChanged(true);
        // Differs only if the call above has put the former date back. The contract rate was
        // already read for the refused day, so it is read again for the restored one, this time
        // without a message.
        if (performDate() != perform)
            cue_contract_currency_rate->SetValue(rateOn(contract, performDate(), false));
        FPrevPerformDate = performDate();
    }
}

void TfrmVhcInvoice::pctrl_mainChange()
{
    QWidget *page = pctrl_main->currentWidget();
    // The temporary invoice is built when the page is first opened and again after
    // ClearTempInvoice has emptied it. Once the invoice is written no other may be built.
    if (page == ts_invoice && FTempHeadId == 0 && !FWritten)
        BuildTempInvoice();
    const bool vehiclePage = page == ts_cardatas;
    // These values went into the temporary invoice, so they can be changed only on the vehicle
    // page. A change there clears it, and it is built again on the way back.
    cdb_invoice_currency->SetReadOnly(!vehiclePage);
    cue_rate_charge->setReadOnly(!vehiclePage);
    chbDepositInContractCurrency->setEnabled(vehiclePage);
    updnw_rate_charge->setEnabled(vehiclePage);
    // When the two currencies differ, the dates and the pay type are locked outside the vehicle
    // page.
    const bool foreign = lookupInt(cdb_invoice_currency) != lookupInt(cdb_contract_currency);
    cdb_paytype->SetReadOnly(FPrefixPaytypeId > 0 || (!vehiclePage && foreign));
    for (TZDateEdit *e : {de_perform_d, de_vat_date, de_create_d, d_dedal_d})
        e->setReadOnly(!vehiclePage && foreign);
}

void TfrmVhcInvoice::closeEvent(QCloseEvent *event)
{
    TZForm::closeEvent(event);
}

void TfrmVhcInvoice::done(int result)
{
    // Every way out through the dialog's result passes here, so the layout is kept whether the
    // invoice was written or not.
    saveLayout();
    // A temporary invoice never outlives the window; a written one is the server's now.
    if (FTempHeadId > 0) {
        // An error while clearing is swallowed, so a lost connection can't keep the window open.
        try {
            ClearTempInvoice(false, false);
        } catch (const std::exception &) {
        }
    }
    TZForm::done(result);
}

// --- Official charges ------------------------------------------------------------------------------

void TfrmVhcInvoice::RefreshOfficialCharges()
{
    // A charge to change or delete is there only while the list holds one.
    for (const char *name : {"B_mod_hatosagi_rec", "b_del_hatosagi_rec"})
        if (auto *b = findChild<QWidget *>(QLatin1String(name)))
            b->setEnabled(!memOfficialCharges.isEmpty());
    // The grid is rebuilt from the list, so row and list index stay the same; the handlers below
    // use the current row as the index.
    gridOfficialCharges->setRowCount(0);
    for (const QVariantMap &c : memOfficialCharges) {
        const int row = gridOfficialCharges->rowCount();
        gridOfficialCharges->insertRow(row);
        gridOfficialCharges->setItem(row, 0, new QTableWidgetItem(c.value(QStringLiteral("JOGCIM")).toString()));
        gridOfficialCharges->setItem(row, 1, new QTableWidgetItem(c.value(QStringLiteral("VALUE")).toString()));
    }
}

void TfrmVhcInvoice::B_new_hatosagi_recClick(bool modify)
{
    const int row = gridOfficialCharges->currentRow();
    int bookId = 0;
    double value = 0;
    // To modify, a row must be selected, and the dialog opens with its title and value. A new
    // charge opens with 0 for both.
    if (modify) {
        if (row < 0 || row >= memOfficialCharges.size())
            return;
        bookId = memOfficialCharges.at(row).value(QStringLiteral("BOOK_ID")).toInt();
        value = memOfficialCharges.at(row).value(QStringLiteral("VALUE")).toDouble();
    }
    QString title;
    // The charge is kept in the home currency, which the dialog names beside the value.
    Tdata_mod *d = dm();
    if (!EditVhcOfficialCharge(bookId, value, title, d ? d->DefaultCurrencyData().currency_name : QString()))
        return;
    // The title is the key: entering 5000 for a BOOK_ID already in the list replaces its value,
    // and only a title not yet listed adds a row. So the same charge doesn't stand in the list
    // twice.
    bool found = false;
    for (QVariantMap &c : memOfficialCharges)
        if (c.value(QStringLiteral("BOOK_ID")).toInt() == bookId) {
            c.insert(QStringLiteral("VALUE"), value);
            found = true;
        }
    if (!found)
        memOfficialCharges << QVariantMap{{QStringLiteral("BOOK_ID"), bookId},
                                          {QStringLiteral("JOGCIM"), title},
                                          {QStringLiteral("VALUE"), value}};
    RefreshOfficialCharges();
    // The charges are part of the payable amount; recalculating also clears the temporary invoice.
    CalcPayable(false);
}

void TfrmVhcInvoice::b_del_hatosagi_recClick()
{
    const int row = gridOfficialCharges->currentRow();
    // The current row is -1 when nothing is selected, and removeAt must not get that.
    if (row < 0 || row >= memOfficialCharges.size())
        return;
    memOfficialCharges.removeAt(row);
    RefreshOfficialCharges();
    CalcPayable(false);
}

// --- KSH number, other deposits, VAT summary ------------------------------------------------------

void TfrmVhcInvoice::cmbe_kshButtonClick()
{
    int kindId = 0;
    QString kindName, number, description;
    // A result of 0 or less means nothing was chosen. The method then leaves both the text and
    // FKshId alone, so a typed text keeps its id 0.
    const int chosen = ChooseKshNumber(FKshId, false, false, false, kindId, kindName, number, description);
    if (chosen <= 0)
        return;
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The text becomes "kind, number, description". setText doesn't raise textEdited, so the
        // handler that sets FKshId to 0 is not run by this.
        cmbe_ksh->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
    }
    FKshId = chosen;
    ClearTempInvoice(false, true);
}

void TfrmVhcInvoice::buttonpredepositinsClick()
{
    if (!IsVhcFinalKind(FInvoiceKind)) {
        warn(txt(1008078, "Más rendszerben felvitt előleget csak végszámla esetén lehet rögzíteni"));
        return;
    }
    // The opening invoice of kind 85 for the deal's order and the invoiced customer.
    TModuleOpeners::Call(this, QStringLiteral("ShowOpeningInvoices"),
                         {eOrderNumber->text(), FCustomerId, 85, 0.0, 0.0}, QStringLiteral("invoicing"));
    const int customer = deal().value(QStringLiteral("CUSTOMER_ID")).toInt();
    const int financier = deal().value(QStringLiteral("FINANCIER_ID")).toInt();
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        // The window just closed may have added a deposit, so the list is read again and
        // preselected afresh; ticks set by hand before are lost.
        LoadVhcDepositInvoices(memDeposit, eOrderNumber->text(), customer, financier);
        PreselectDeposits();
    }
    // PreselectDeposits ran under FLoading, where CalcPayable does nothing, so the amount is
    // worked out here.
    CalcPayable(true);
    ClearTempInvoice(false, true);
}

void TfrmVhcInvoice::de_vat_dateExit()
{
    // The VAT date matters to the item codes only once there is a temporary invoice. If
    // CheckItemTaxCodes objects, the cursor goes back to the date.
    if (FTempHeadId > 0 && !CheckItemTaxCodes())
        de_vat_date->setFocus();
}

void TfrmVhcInvoice::ne_taxClick()
{
    if (!pctrl_main->isTabVisible(pctrl_main->indexOf(TS_sumtax)))
        return;
    // Remembered before the tab is changed, so that ZButton1Click can return to it.
    m_sumTaxReturn = pctrl_main->currentWidget();
    pctrl_main->setCurrentWidget(TS_sumtax);
}

void TfrmVhcInvoice::ZButton1Click()
{
    // If the user opened the summary by its tab, no page was remembered, and the invoicing page is
    // taken.
    pctrl_main->setCurrentWidget(m_sumTaxReturn ? m_sumTaxReturn : ts_invoice);
}

bool TfrmVhcInvoice::eventFilter(QObject *watched, QEvent *event)
{
    // ne_tax is an edit without a click signal, so releasing the mouse over it counts as the
    // click. The event still goes on to the edit.
    if (watched == ne_tax && event->type() == QEvent::MouseButtonRelease)
        ne_taxClick();
    if ((watched == cue_contract_currency_rate || watched == cue_invoice_currency_rate) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The key is used up here: with true the edit doesn't see Insert or F2. Other keys go on
        // to the base class as usual.
        if (key == Qt::Key_Insert || key == Qt::Key_F2) {
            ChooseRate(0, true, true);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}
