/*
 * Enters one row of a cash document in a modal window and hands it to the document when it is
 * confirmed. ShowCashItemEntry builds the form, prepare() fills the lists and decides whether it
 * opens, and b_felirClick checks the fields and writes the row through setItem. In between, the
 * title decides which fields apply, title and partner decide which invoices are listed, and the
 * invoice or advance chosen fills the amounts. Edits stay in the form and in m_item, a copy, so a
 * cancel leaves the row as it was. m_suppressing keeps changes made by code from running the
 * user's handlers.
 */
#include "invoicing/cash/cashitem.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/cash/cashadvances.h"
#include "invoicing/cash/cashreplies.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QFocusEvent>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
using qiro::Decimal;

namespace {

// Invoice types whose settlement takes the desk's default receipt title.
bool TakesDefaultTitle(int invTypeId)
{
    // A preset invoice of a type listed here lets prepare() fill in the title named by the system
    // parameters; with another type the title is left for the cashier to pick.
    static const int types[] = {1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
    return std::find(std::begin(types), std::end(types), invTypeId) != std::end(types);
}

} // namespace

// Builds the widgets and wires them; the values come later, in prepare(). A row below zero means a
// new item, and a preset invoice of zero means none. Whether the document is an existing one is
// read once here and held in m_restricted.
TpenzttetForm::TpenzttetForm(TpenztrForm *owner, int row, int presetInvoice)
    : TZForm(owner), m_owner(owner), m_row(row), m_presetInvoice(presetInvoice), m_restricted(owner->existingMode())
{
    SetName(QStringLiteral("penzttetForm"));
    setWindowTitle(GetLangText(1010618, QStringLiteral("Pénztár tétel adatok rögzítése")));
    Tdata_mod *dm = Tdata_mod::Instance();
    const int homeDecimals = dm->DefaultCurrencyData().currency_decimal;
    l_title = new QLabel(this);
    jogcim_choi = new QLineEdit(this);
    jogcim_choi->setObjectName(QStringLiteral("jogcim_choi"));
    b_jogcim = new QPushButton(QStringLiteral("..."), this);
    b_jogcim->setObjectName(QStringLiteral("b_jogcim"));
    jogcim_szoveg = new QLineEdit(this);
    jogcim_szoveg->setObjectName(QStringLiteral("jogcim_szoveg"));
    jogcim_szoveg->setReadOnly(true);
    jogcim_szoveg->setMaxLength(60);
    eMegjegyzes = new QLineEdit(this);
    eMegjegyzes->setObjectName(QStringLiteral("eMegjegyzes"));
    eMegjegyzes->setMaxLength(60);
    l_szamlasz = new QLabel(GetLangText(1005018, QStringLiteral("&Számlaszám:")), this);
    szamlasz = new QComboBox(this);
    szamlasz->setObjectName(QStringLiteral("szamlasz"));
    e_ref_doc_number = new QLineEdit(this);
    e_ref_doc_number->setObjectName(QStringLiteral("e_ref_doc_number"));
    e_ref_doc_number->setReadOnly(true);
    e_ref_doc_number->hide();
    b_nyito = inv::NewButton(this, "b_nyito", 1005026, "Nyitó");
    chk_eloleg = new QCheckBox(GetLangText(1005079, QStringLiteral("Előleg")), this);
    chk_eloleg->setObjectName(QStringLiteral("chk_eloleg"));
    meOsszeg = inv::NewAmountEdit(this, "meOsszeg", homeDecimals);
    deviza = new QComboBox(this);
    deviza->setObjectName(QStringLiteral("deviza"));
    deviza->setEnabled(false);
    dOsszeg = inv::NewAmountEdit(this, "dOsszeg", 2);
    ne_rate = inv::NewAmountEdit(this, "ne_rate", 6);
    // The rate stays locked until the manual rate box is checked.
    ne_rate->SetReadOnly(true);
    chk_manual_rate = new QCheckBox(GetLangText(1005954, QStringLiteral("Árfolyam kézi megadása")), this);
    chk_manual_rate->setObjectName(QStringLiteral("chk_manual_rate"));
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    l_variabilis = new QLabel(GetLangText(2002072, QStringLiteral("Variabilis")), this);
    e_variabilis = new QLineEdit(this);
    e_variabilis->setObjectName(QStringLiteral("e_variabilis"));
    e_variabilis->setMaxLength(60);
    dcb_koltsegh = new QComboBox(this);
    dcb_koltsegh->setObjectName(QStringLiteral("dcb_koltsegh"));
    ZE_orderno = new TZComboEdit(this);
    ZE_orderno->setObjectName(QStringLiteral("ZE_orderno"));
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_project = inv::NewButton(this, "b_project", 0, "...");
    l_inv_iso = new QLabel(GetLangText(1001183, QStringLiteral("Kiegyenlítendő devizaneme")), this);
    e_inv_iso = new QLineEdit(this);
    e_inv_iso->setObjectName(QStringLiteral("e_inv_iso"));
    e_inv_iso->setReadOnly(true);
    l_inv_value = new QLabel(GetLangText(1001184, QStringLiteral("Értéke")), this);
    ne_inv_value = inv::NewAmountEdit(this, "ne_inv_value", 3);
    ne_inv_value->SetDisplayFormat(QStringLiteral(",##0.00#;-,##0.00#"));
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(48);
    b_felir = inv::NewButton(this, "b_felir", 1005021, "Felír");
    b_megsem = inv::NewButton(this, "b_megsem", 1005022, "Mégsem");
    MarkCancelButton(b_megsem);
    b_szamla_megnez = inv::NewButton(this, "b_szamla_megnez", 1005088, "Számla megnézése");
    b_szamla_megnez->hide();

    auto *grid = new QGridLayout;
    int r = 0;
    grid->addWidget(l_title, r++, 0, 1, 4);
    grid->addWidget(new QLabel(GetLangText(1005020, QStringLiteral("&Jogcím:")), this), r, 0);
    auto *title = new QHBoxLayout;
    title->addWidget(jogcim_choi);
    title->addWidget(b_jogcim);
    grid->addLayout(title, r, 1);
    grid->addWidget(jogcim_szoveg, r++, 2, 1, 2);
    grid->addWidget(new QLabel(GetLangText(1005618, QStringLiteral("S&zöveg:")), this), r, 0);
    grid->addWidget(eMegjegyzes, r++, 1, 1, 3);
    grid->addWidget(new QLabel(GetLangText(1003067, QStringLiteral("Név")), this), r, 0);
    grid->addWidget(ComboEdit3, r++, 1, 1, 3);
    grid->addWidget(Memo1, r++, 1, 1, 3);
    grid->addWidget(l_szamlasz, r, 0);
    grid->addWidget(szamlasz, r, 1, 1, 2);
    grid->addWidget(e_ref_doc_number, r, 1, 1, 2);
    grid->addWidget(b_nyito, r++, 3);
    grid->addWidget(chk_eloleg, r++, 1);
    grid->addWidget(new QLabel(GetLangText(1005010, QStringLiteral("Össz&eg:")), this), r, 0);
    grid->addWidget(meOsszeg, r, 1);
    l_deviza = new QLabel(GetLangText(1005017, QStringLiteral("&Devizanem")), this);
    l_deviza->setObjectName(QStringLiteral("l_deviza"));
    grid->addWidget(l_deviza, r, 2);
    grid->addWidget(deviza, r++, 3);
    l_dOsszeg = new QLabel(GetLangText(1005019, QStringLiteral("Deviza összeg:")), this);
    l_dOsszeg->setObjectName(QStringLiteral("l_dOsszeg"));
    grid->addWidget(l_dOsszeg, r, 0);
    grid->addWidget(dOsszeg, r, 1);
    l_rate = new QLabel(GetLangText(1000286, QStringLiteral("Árfolyam")), this);
    l_rate->setObjectName(QStringLiteral("l_rate"));
    grid->addWidget(l_rate, r, 2);
    grid->addWidget(ne_rate, r++, 3);
    grid->addWidget(chk_manual_rate, r++, 3);
    l_brand = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), this);
    grid->addWidget(l_brand, r, 0);
    grid->addWidget(dbc_brand, r, 1);
    grid->addWidget(l_variabilis, r, 2);
    grid->addWidget(e_variabilis, r++, 3);
    grid->addWidget(new QLabel(GetLangText(1006149, QStringLiteral("&Költséghely")), this), r, 0);
    grid->addWidget(dcb_koltsegh, r, 1);
    grid->addWidget(new QLabel(GetLangText(1003504, QStringLiteral("Saját rendelési szám")), this), r, 2);
    grid->addWidget(ZE_orderno, r++, 3);
    l_project = new QLabel(GetLangText(1000104, QStringLiteral("Projek&t")), this);
    grid->addWidget(l_project, r, 0);
    grid->addWidget(e_project, r, 1, 1, 2);
    grid->addWidget(b_project, r++, 3);
    grid->addWidget(l_inv_iso, r, 0);
    grid->addWidget(e_inv_iso, r, 1);
    grid->addWidget(l_inv_value, r, 2);
    grid->addWidget(ne_inv_value, r++, 3);
    // Hides the four fields of the invoice's own currency until an invoice in another currency is
    // chosen.
    showInvoiceCurrency(QString(), Decimal());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_szamla_megnez);
    buttons->addStretch();
    buttons->addWidget(b_felir);
    buttons->addWidget(b_megsem);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(jogcim_choi, &QLineEdit::editingFinished, this, &TpenzttetForm::jogcim_choiExit);
    // textEdited comes from typing, not from setText. A typed change makes the title unresolved,
    // so jogcim_choiExit looks it up again, and b_felirClick refuses the item while the title's
    // text is empty.
    connect(jogcim_choi, &QLineEdit::textEdited, this, [this] {
        jogcim_szoveg->clear();
        m_item.bookingTitleId = 0;
    });
    connect(b_jogcim, &QPushButton::clicked, this, &TpenzttetForm::b_jogcimClick);
    connect(szamlasz, &QComboBox::currentIndexChanged, this, &TpenzttetForm::szamlaszChange);
    // The invoices are asked for by brand: another brand reads an open list again.
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        // The combo also changes while prepare() fills it and when an invoice sets its brand;
        // reading the list again then would drop the invoice just chosen.
        if (!m_suppressing && m_invoicesLoaded)
            loadInvoices();
    });
    szamlasz->installEventFilter(this);
    connect(meOsszeg, &QLineEdit::editingFinished, this, &TpenzttetForm::meOsszegExit);
    connect(dOsszeg, &QLineEdit::editingFinished, this, &TpenzttetForm::dOsszegExit);
    connect(ne_inv_value, &QLineEdit::editingFinished, this, &TpenzttetForm::dOsszegExit);
    connect(chk_manual_rate, &QCheckBox::toggled, this, [this](bool on) {
        // Unchecking here runs this handler a second time with on false, which puts back the rate
        // of the document's date before this call returns.
        if (on && !Tdata_mod::Instance()->CheckRight(QStringLiteral("W_RATE_MANUAL"))) {
            chk_manual_rate->setChecked(false);
            return;
        }
        ne_rate->SetReadOnly(!on);
        if (!on) {
            // Without a manual rate the one for the document's date applies again, and the home
            // amount has to follow it.
            ne_rate->SetValue(Tdata_mod::Instance()->GetCurrencyRate(deviza->currentData().toInt(), QStringLiteral("N"),
                                                                    false, m_owner->documentDate(), QString()));
            dOsszegExit();
        }
    });
    connect(ne_rate, &QLineEdit::editingFinished, this, [this] {
        // At a foreign-currency desk the home amount is read-only and worked out from the currency
        // amount, so a new rate has to be carried into it.
        if (meOsszeg->isReadOnly())
            dOsszegExit();
    });
    connect(b_nyito, &QPushButton::clicked, this, [this] {
        // The item's partner with the amount typed, without an order number or kind.
        TModuleOpeners::Call(this, QStringLiteral("ShowOpeningInvoices"),
                             {QString(), m_item.partnerId, 0, 0, meOsszeg->Value()}, QStringLiteral("invoicing"));
        // An opening invoice entered there can appear only after the list is read again.
        loadInvoices();
    });
    connect(b_szamla_megnez, &QPushButton::clicked, this, [this] {
        const QVariantMap invoice = currentInvoice();
        if (invoice.value(QStringLiteral("inv_typ")).toString() == QLatin1String("y"))
            TModuleOpeners::Call(this, QStringLiteral("ShowSellForm"), {invoice.value(QStringLiteral("inv_id")), false},
                                 QStringLiteral("invoicing"));
        else
            TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {invoice.value(QStringLiteral("inv_id"))},
                                 QStringLiteral("finance"));
    });
    // clicked reports the user's own click and not setChecked, so a title or a stored row that
    // checks the box does not open the advances window.
    connect(chk_eloleg, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            openAdvances();
    });
    // The loop over the fields further down installs the same filter again; Qt then keeps a single
    // installation, so an event still passes through eventFilter once.
    chk_eloleg->installEventFilter(this);
    // The item's own partner: chosen or typed over, it drops the invoice chosen for the
    // previous one.
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, &TpenzttetForm::choosePartner);
    ComboEdit3->installEventFilter(this);
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        ClearCustomerSelection(m_item.partnerId, nullptr, Memo1, nullptr);
        clearInvoiceChoice();
    });
    connect(b_project, &QPushButton::clicked, this, [this] {
        // The selection works on local copies, so a cancelled one leaves the item's project alone.
        QString guid = m_item.projectGuid, name;
        if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
            m_item.projectGuid = guid;
            e_project->setText(name);
        }
    });
    // The own order number of a vehicle, found by the order-number search.
    connect(ZE_orderno, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString orderNo = ZE_orderno->text(), vin, plate, motor, carId, factoryOrderNo;
        QChar kind;
        if (VhcOrderNoSearchShort(orderNo, vin, plate, motor, carId, kind, factoryOrderNo, false, false, false, false, 0,
                                  0, 0, false))
            ZE_orderno->setText(orderNo);
    });
    connect(b_felir, &QPushButton::clicked, this, &TpenzttetForm::b_felirClick);
    connect(b_megsem, &QPushButton::clicked, this, [this] { reject(); });
    // Enter moves from field to field (Shift+Enter back), as the cashier types an item.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            w->installEventFilter(this);
    FinishCreate();
}

// Rounds to the decimals of the home currency: with none, 39012.6 becomes 39013.
Decimal TpenzttetForm::roundedHome(const Decimal &value) const
{
    return value.Rounded(Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal);
}

// Runs once between construction and exec(). False means the form must not be shown: the preset
// invoice cannot be settled on this document and the user has been told. Stored rows, preset
// invoices and plain new items part ways near the end.
bool TpenzttetForm::prepare()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    // Filling the combos changes their current index; the flag keeps those changes from reading or
    // applying invoices.
    m_suppressing = true;
    if (TDataSource *brands = lists->GetBrandDS())
        inv::FillComboFromRows(dbc_brand, CrmRowsOf(brands->DataSet()), "brand_id", "brand", true);
    inv::SelectByKey(dbc_brand, m_owner->args().brandId);
    // The brand is offered where the main window offers one (no main window: a tool, which sees it).
    const TMainForm *mainForm = TMainForm::Instance();
    const bool brandShown = !mainForm || !mainForm->e_brand || mainForm->e_brand->isVisibleTo(mainForm);
    dbc_brand->setVisible(brandShown);
    l_brand->setVisible(brandShown);
    if (TDataSource *costs = lists->GetCostcoverDS())
        inv::FillComboFromRows(dcb_koltsegh, CrmRowsOf(costs->DataSet()), "id", "description", true);
    if (TDataSource *currencies = lists->GetCurrencyDS())
        inv::FillComboFromRows(deviza, CrmRowsOf(currencies->DataSet()), "currency_id", "iso_code", false);
    inv::SelectByKey(deviza, m_owner->args().currencyId);
    const bool variable = dm->GetSysParamFlag(QStringLiteral("use_variable_symbol"));
    e_variabilis->setVisible(variable);
    l_variabilis->setVisible(variable);
    // A home-currency item shows neither the currency nor its amount and rate.
    for (QWidget *w : std::initializer_list<QWidget *>{chk_manual_rate, ne_rate, l_rate, deviza, l_deviza, dOsszeg,
                                                       l_dOsszeg})
        w->setVisible(foreign());
    // A manual rate is open to receipts, and needs the right as well.
    chk_manual_rate->setEnabled(direction() == 1 && HasRight(QStringLiteral("W_RATE_MANUAL"), false));
    // Later lookups search this copy: a typed code, the chooser's answer and a stored row are all
    // matched against it.
    if (TDataSource *titles = lists->GetInvbookDS(direction(), QStringLiteral("0"), 5, 0))
        m_titles = CrmRowsOf(titles->DataSet());
    ne_rate->SetValue(m_owner->rate());
    l_title->setText(direction() == 1 ? GetLangText(1005866, QStringLiteral("Bevételi tétel"))
                                      : GetLangText(1005865, QStringLiteral("Kiadási tétel")));
    // At a foreign-currency desk this amount is the product of currency amount and rate, so it is
    // not typed.
    meOsszeg->SetReadOnly(foreign());
    // The desk's cash is read once, as the window opens; warnBalance measures the payments entered
    // here against this figure.
    m_balance = Decimal::FromVariant(RunFormatProc(dm->GetAppSession(), QStringLiteral("pkg_cash_document.get_akt_cash_value"),
                                                   {{QStringLiteral("pcash_desk_id"), m_owner->cashDeskId()}},
                                                   QStringLiteral("RESULT")));
    const bool projects = dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{l_project, e_project, b_project})
        w->setVisible(projects);
    ComboEdit3->setText(m_owner->ComboEdit3->text());
    Memo1->setPlainText(m_owner->Memo1->toPlainText());
    // A new item starts with the document's partner; choosePartner or a stored row may replace it.
    m_item.partnerId = m_owner->partnerId();
    // Typing this many characters into the partner field opens its chooser.
    ComboEdit3->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    ComboEdit3->SetReadOnly(m_restricted || dm->GetSysParamFlag(QStringLiteral("cashier_cus_item")));
    // On an existing document the amounts, the text, the invoice and the advance are fixed, while
    // fields such as the title and the cost centre stay open to correction.
    if (m_restricted) {
        // The number fields keep their own read-only state (their drop-down resets the plain one).
        dOsszeg->SetReadOnly(true);
        meOsszeg->SetReadOnly(true);
        eMegjegyzes->setReadOnly(true);
        szamlasz->setEnabled(false);
        b_nyito->setEnabled(false);
        chk_eloleg->setEnabled(false);
    }
    // The invoice fields stay hidden until a title, a stored row or a preset invoice asks for
    // them.
    l_szamlasz->hide();
    szamlasz->hide();
    b_nyito->hide();
    m_suppressing = false;
    if (m_row >= 0) {
        fillFromRow();
        return true;
    }
    // A preset invoice is requested by its id, without a partner. The combo still stands on its
    // blank entry here, so currentInvoice() falls back to the preset id.
    if (m_presetInvoice > 0) {
        loadInvoices();
        const QVariantMap invoice = currentInvoice();
        const bool fits =
            !invoice.isEmpty() && inv::InvoiceFitsCashDirection(direction(), invoice.value(QStringLiteral("in_out")).toInt(),
                                                                Decimal::FromVariant(invoice.value(QStringLiteral("has_to_pay"))));
        if (!fits) {
            // The refusal says why: nothing is left to pay on it, or it is paid the other way
            // (a receipt takes what a customer owes, a payment what is owed to him).
            const bool settled =
                !invoice.isEmpty() && Decimal::FromVariant(invoice.value(QStringLiteral("has_to_pay"))) == Decimal();
            const QString reason =
                invoice.isEmpty() ? QString()
                : settled ? GetLangText(9523204, QStringLiteral("A számlán nincs hátralék: már ki van egyenlítve."))
                          : GetLangText(9523205, QStringLiteral("A számla hátraléka a bizonylat másik irányába esik: "
                                                                "bevételi bizonylaton a nekünk járó, kiadásin a "
                                                                "tőlünk járó összeg egyenlíthető ki."));
            AppMessageDlg(GetLangText(1005115, QStringLiteral("A számla nem egyenlíthető ki ezen a bizonylaton!")) +
                              (reason.isEmpty() ? QString() : u'\r' + reason),
                          mtWarning, mbOK);
            return false;
        }
        const int invType = invoice.value(QStringLiteral("inv_type_id")).toInt();
        // Receipts and payments have a default title each, under parameters of their own. Zero
        // means that none is set or that the invoice type takes none, and then the loop below
        // matches nothing.
        const int bookId = TakesDefaultTitle(invType)
                               ? dm->GetSysParamInt(direction() == 1 ? QStringLiteral("receipt_code")
                                                                     : QStringLiteral("receipt_code_st"))
                               : 0;
        for (const QVariantMap &t : std::as_const(m_titles))
            if (bookId != 0 && t.value(QStringLiteral("book_id")).toInt() == bookId) {
                // Setting the fields directly bypasses applyTitle(), which would load the invoices
                // again and could move the selection.
                m_suppressing = true;
                jogcim_choi->setText(t.value(QStringLiteral("k_jogc_id")).toString());
                m_title = t;
                jogcim_szoveg->setText(t.value(QStringLiteral("k_jogc_megnevezes")).toString());
                eMegjegyzes->setText(jogcim_szoveg->text());
                m_item.bookingTitleId = bookId;
                m_suppressing = false;
            }
        l_szamlasz->show();
        szamlasz->show();
        inv::SelectByKey(szamlasz, m_presetInvoice);
        // Selecting the invoice may already have run this through the index signal. A second run
        // sets the same values, and warnBalance stays quiet because it remembers the amount it
        // warned of.
        szamlaszChange();
    }
    return true;
}

// Shows a stored row with the figures it was written with. Nothing is recomputed, even if the rate
// or the invoice's balance is different by now.
void TpenzttetForm::fillFromRow()
{
    m_suppressing = true;
    // A copy: values the form does not show, such as the guid of the settled advance, travel in it
    // to b_felirClick.
    m_item = m_owner->items().at(m_row);
    // A row of another partner than the document's shows its own.
    if (m_item.partnerId != 0 && m_item.partnerId != m_owner->partnerId())
        DisplayCustomer(m_item.partnerId, 0, ComboEdit3, Memo1);
    eMegjegyzes->setText(m_item.gridText);
    meOsszeg->SetValue(m_item.amount.ToDouble());
    dOsszeg->SetValue(m_item.currencyAmount.ToDouble());
    ne_rate->SetValue(m_item.rate);
    // The title field shows the title's code as the cashier typed it (P01), not the booking
    // code the item carries to the server (BEFIZ); a title no longer listed shows the latter.
    jogcim_choi->setText(m_item.bookingCode);
    // Without a match m_title stays empty, and b_felirClick then asks for a title before it writes
    // the row.
    for (const QVariantMap &t : std::as_const(m_titles))
        if (t.value(QStringLiteral("book_id")).toInt() == m_item.bookingTitleId) {
            m_title = t;
            jogcim_choi->setText(t.value(QStringLiteral("k_jogc_id")).toString());
        }
    jogcim_szoveg->setText(m_item.titleText);
    // A partner's title takes no own order number or cost centre, as when it was chosen.
    const bool partnerTitle = !m_title.value(QStringLiteral("vevo_szall")).toString().isEmpty();
    ZE_orderno->setEnabled(!partnerTitle);
    dcb_koltsegh->setEnabled(!partnerTitle);
    chk_eloleg->setChecked(m_item.advance);
    chk_eloleg->setVisible(m_item.advance);
    e_variabilis->setText(m_item.variableSymbol);
    ZE_orderno->setText(m_item.orderNumber);
    e_project->setText(TNeighbourServices::GetProjectName(m_item.projectGuid));
    chk_manual_rate->setChecked(!m_item.manualRate.isEmpty());
    inv::SelectByKey(dcb_koltsegh, m_item.costCentreId);
    if (!m_item.invoiceValue.IsZero())
        showInvoiceCurrency(m_item.invoiceCurrency, m_item.invoiceValue);
    m_suppressing = false;
    if (m_item.invoiceId != 0 || m_restricted) {
        l_szamlasz->show();
        // An existing document shows the reference as plain text. Otherwise the list is loaded, so
        // that another invoice can be picked.
        if (m_restricted || m_item.invoiceId == 0) {
            e_ref_doc_number->setText(m_item.referenceNumber);
            e_ref_doc_number->show();
        } else {
            szamlasz->show();
            loadInvoices();
            // loadInvoices() ends with the flag cleared, so it has to be set anew; otherwise
            // selecting the row's invoice would overwrite the stored amounts with what the invoice
            // owes now.
            m_suppressing = true;
            inv::SelectByKey(szamlasz, m_item.invoiceId);
            m_suppressing = false;
        }
    }
}

// Takes a title into the item, shows or hides the invoice and advance fields by its settings and
// then reloads the invoices that go with it. The chosen argument tells a pick in the chooser from
// a typed code, which matters for the item's text alone.
bool TpenzttetForm::applyTitle(const QVariantMap &title, bool chosen)
{
    m_title = title;
    m_item.bookingTitleId = title.value(QStringLiteral("book_id")).toInt();
    jogcim_choi->setText(title.value(QStringLiteral("k_jogc_id")).toString());
    jogcim_szoveg->setText(title.value(QStringLiteral("k_jogc_megnevezes")).toString());
    // A non-empty value offers the invoice list; with "k" b_felirClick also insists on an invoice.
    const bool invoices = !title.value(QStringLiteral("szlat_valaszthat")).toString().isEmpty();
    l_szamlasz->setVisible(invoices);
    szamlasz->setVisible(invoices);
    b_nyito->setVisible(invoices);
    // A title picked in the chooser names the item; one typed names only an item without text.
    if (!m_restricted && (chosen || eMegjegyzes->text().isEmpty()))
        eMegjegyzes->setText(jogcim_szoveg->text());
    // The title checks the box, but the advance itself is still to be chosen: setChecked does not
    // open the advances window.
    const bool advance = title.value(QStringLiteral("utolagos_elszam")).toString() == QLatin1String("y");
    chk_eloleg->setChecked(advance);
    chk_eloleg->setVisible(advance);
    // The title's cost centre fills a gap and does not replace one already picked.
    if (dcb_koltsegh->currentData().toInt() <= 0)
        inv::SelectByKey(dcb_koltsegh, title.value(QStringLiteral("costcover_id")));
    const bool partnerTitle = !title.value(QStringLiteral("vevo_szall")).toString().isEmpty();
    ZE_orderno->setEnabled(!partnerTitle);
    dcb_koltsegh->setEnabled(!partnerTitle);
    // The fields are emptied and not just locked, because b_felirClick reads their contents even
    // while they are disabled.
    if (partnerTitle) {
        ZE_orderno->clear();
        dcb_koltsegh->setCurrentIndex(0);
    }
    // A title chosen after the invoice keeps the invoice and the amount typed for it: only
    // an item without an invoice takes the one the title offers, with what it owes.
    const int chosenInvoice = szamlasz->currentData().toInt();
    // The combo is emptied and filled anew here, which is why the chosen id was saved first.
    loadInvoices();
    // Index 0 is the blank entry and -1 means not found, so an index above 0 shows that the
    // invoice is still offered under the new title. It is selected silently, which keeps the typed
    // amount.
    if (chosenInvoice != 0 && szamlasz->findData(chosenInvoice) > 0) {
        m_suppressing = true;
        inv::SelectByKey(szamlasz, chosenInvoice);
        m_suppressing = false;
    } else if (invoices && !m_restricted && szamlasz->isEnabled()) {
        // One open invoice gives a combo of two entries, the blank at 0 and the invoice at 1.
        // Selecting 1 runs szamlaszChange, which fills in the amounts. With several invoices, or
        // on a stored row, the cashier picks.
        if (m_invoices.size() == 1 && m_row < 0) {
            szamlasz->setCurrentIndex(1);
        } else {
            szamlasz->setFocus();
        }
    }
    return true;
}

// Resolves a typed title code when the field is left. A booking title id other than zero means the
// code is resolved already, so a repeated signal does nothing. A code that matches no title leads
// to the chooser.
void TpenzttetForm::jogcim_choiExit()
{
    // Not on the way out, nor to the partner: the title is looked up once the partner is set.
    if (m_suppressing || m_item.bookingTitleId != 0 || b_megsem->hasFocus() || ComboEdit3->hasFocus())
        return;
    const QString code = jogcim_choi->text().trimmed();
    if (code.isEmpty()) {
        AppMessageDlg(GetLangText(1005396, QStringLiteral("Jogcím megadása kötelező!")), mtWarning, mbOK);
        jogcim_choi->setFocus();
        return;
    }
    // The code may be the title's own or its booking code, in capitals or not: p01 finds P01. The
    // first match in list order is taken.
    for (const QVariantMap &t : std::as_const(m_titles))
        if (t.value(QStringLiteral("k_jogc_id")).toString().compare(code, Qt::CaseInsensitive) == 0 ||
            t.value(QStringLiteral("booking_code")).toString().compare(code, Qt::CaseInsensitive) == 0) {
            applyTitle(t);
            return;
        }
    b_jogcimClick();
}

void TpenzttetForm::b_jogcimClick()
{
    chk_eloleg->setChecked(false);
    QString code = jogcim_choi->text().trimmed(), name;
    int index = 0, bookId = 0;
    // A cancelled chooser and one that answers without a book id are treated alike: the code is
    // emptied and the title counts as unresolved.
    if (!ChooseJogcim(this, code, name, direction(), QStringLiteral("0"), 5, nullptr, index, bookId) || bookId == 0) {
        jogcim_choi->clear();
        m_item.bookingTitleId = 0;
        return;
    }
    // The answer is looked up in m_titles because applyTitle() needs the title's whole row, not
    // just its id.
    for (const QVariantMap &t : std::as_const(m_titles))
        if (t.value(QStringLiteral("book_id")).toInt() == bookId) {
            applyTitle(t, true);
            return;
        }
}

// Reads the invoices the item may settle and fills the combo with them. The request names either a
// preset invoice, or the item's partner narrowed by brand, title, direction and the invoices used
// on other rows. Past the first check the old selection is lost and m_suppressing is false on
// return, whatever it was before.
void TpenzttetForm::loadInvoices()
{
    // Without a preset invoice, a title tied to a kind of partner or an invoice on the item there
    // is nothing to ask for, and the list stays as it is.
    if (m_presetInvoice == 0 && m_title.value(QStringLiteral("vevo_szall")).toString().isEmpty() && m_item.invoiceId == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcustomer_id"), m_presetInvoice != 0 ? 0 : m_item.partnerId);
    if (m_presetInvoice == 0) {
        // A "V" title is a customer's title. This sets pinv_type and, on a receipt, decides
        // whether customer invoice types are sent.
        const bool customerTitle = m_title.value(QStringLiteral("vevo_szall")).toString() == QLatin1String("V");
        // The request names the partner by its tax number too.
        const QList<QVariantMap> partner = FormatQueryRows(
            dm->GetAppSession(), QStringLiteral("select cus_cessnum from customer where cus_id = :c"),
            {{QStringLiteral("c"), m_item.partnerId}});
        JsonPut(doc, QStringLiteral("cus_cessnum"),
                partner.isEmpty() ? QString() : partner.first().value(QStringLiteral("cus_cessnum")).toString());
        JsonPut(doc, QStringLiteral("supplier_invoices"), QStringLiteral(" ( 3, 4, 21, 6 , 12, 14, 15, 86, 87 )"));
        JsonPut(doc, QStringLiteral("brand"), dbc_brand->currentData().toInt());
        JsonPut(doc, QStringLiteral("pinv_type"), customerTitle ? 2 : 1);
        JsonPut(doc, QStringLiteral("romanian_cashmasine"), QString());
        JsonPut(doc, QStringLiteral("pinout"), direction());
        QString deposits;
        dm->GetDepositInvTypeList(deposits);
        // A payment sends the types from GetDepositInvTypeList. A receipt under a customer title
        // does the same, except at a Romanian cash-register desk, which sends types 1 and 2. A
        // receipt under another title sends no customer_invoices.
        if (direction() == 2) {
            JsonPut(doc, QStringLiteral("customer_invoices"), deposits);
        } else if (customerTitle) {
            const bool romanian = romanianCashRegister();
            JsonPut(doc, QStringLiteral("customer_invoices"), romanian ? QStringLiteral(" ( 1, 2 )") : deposits);
            if (romanian)
                JsonPut(doc, QStringLiteral("romanian_cashmasine"), QStringLiteral("y"));
        }
        // An invoice settled by another row must not be offered twice, while the edited row's own
        // has to stay in the list. With rows holding invoices 501, 502 and none, editing the first
        // sends 502 and a new item sends 501,502.
        QStringList used;
        for (int i = 0; i < m_owner->items().size(); ++i)
            if (i != m_row && m_owner->items().at(i).invoiceId != 0)
                used << QString::number(m_owner->items().at(i).invoiceId);
        JsonPut(doc, QStringLiteral("excl_inv_ids"), used.join(u','));
    }
    // On an existing document, or while an item is being modified, the item's own invoice is
    // named; otherwise the preset one, which is zero when there is none.
    JsonPut(doc, QStringLiteral("pinv_id"),
            m_restricted || m_owner->modifyingItem() ? m_item.invoiceId : m_presetInvoice);
    m_invoices = inv::CashReplyRows(
        dm->GetAppSession()->Call(QStringLiteral("cash_document.get_invoice_datas_for_cash_temp"), {doc}));
    m_invoicesLoaded = true;
    // clear() and the first addItem change the current index, which would otherwise run
    // szamlaszChange while the list is being rebuilt.
    m_suppressing = true;
    szamlasz->clear();
    // The blank entry carries 0, the value that stands for no invoice wherever currentData() is
    // read.
    szamlasz->addItem(QString(), 0);
    const bool home = !foreign();
    // The amount reads grouped in the decimals of the item's own amount field beside it.
    const int decimals = home ? dm->DefaultCurrencyData().currency_decimal : 2;
    for (const QVariantMap &row : std::as_const(m_invoices))
        szamlasz->addItem(QStringLiteral("%1  %2  %3")
                              .arg(row.value(QStringLiteral("document_number")).toString(),
                                   qiro::AmountText(
                                       row.value(home ? QStringLiteral("amount") : QStringLiteral("amount_curr")).toDouble(),
                                       decimals),
                                   inv::ReplyDate(row.value(QStringLiteral("perform_date"))).toString(QStringLiteral("yyyy.MM.dd"))),
                          row.value(QStringLiteral("inv_id")));
    m_suppressing = false;
}

// Finds the chosen invoice's row in m_invoices. While the combo has no invoice selected, a preset
// one counts as chosen, so code that must know what is really selected looks at currentData()
// itself. An empty map means there is no such row.
QVariantMap TpenzttetForm::currentInvoice() const
{
    const int id = m_presetInvoice != 0 && szamlasz->currentData().toInt() == 0 ? m_presetInvoice
                                                                                : szamlasz->currentData().toInt();
    for (const QVariantMap &row : m_invoices)
        if (row.value(QStringLiteral("inv_id")).toInt() == id)
            return row;
    return {};
}

// Warns when a payment would take more than the desk holds. It tells the user and moves the focus
// back, but does not stop the item from being written.
void TpenzttetForm::warnBalance(const Decimal &itemAmount)
{
    if (direction() != 2)
        return;
    const Decimal documentTotal = foreign() ? m_owner->currencyTotal() : m_owner->total();
    // The total without this row, plus the new amount, is set against the cash. With 10000 in the
    // desk and a total of 8000 that includes 3000 of this row, others is 5000: a new amount of
    // 5000 fits and 5001 warns. A difference of up to 0.009 passes.
    Decimal others = documentTotal;
    if (m_row >= 0)
        others -= foreign() ? m_owner->items().at(m_row).currencyAmount : m_owner->items().at(m_row).amount;
    if (others + itemAmount - m_balance <= Decimal::FromString(u"0.009")) {
        m_warnedAmount.reset();
        return;
    }
    if (m_warnedAmount == itemAmount)
        return;
    // Remembered before the message opens, since the message takes the focus from the field and
    // may finish its edit once more. An amount that fits clears the memory, so a later excess is
    // told anew.
    m_warnedAmount = itemAmount;
    AppMessageDlg(GetLangText(1005397, QStringLiteral("Nincs elég pénz a pénztárban!")), mtWarning, mbOK);
    (foreign() ? static_cast<QWidget *>(dOsszeg) : static_cast<QWidget *>(meOsszeg))->setFocus();
}

// Carries the chosen invoice into the form: amounts, variable symbol, brand and the invoice's own
// currency. Going back to the blank entry changes nothing here, so amounts already filled in stay.
void TpenzttetForm::szamlaszChange()
{
    if (m_suppressing || szamlasz->currentData().toInt() == 0)
        return;
    const QVariantMap invoice = currentInvoice();
    if (invoice.isEmpty())
        return;
    m_suppressing = true;
    // The sign is dropped because the document's direction already tells which way the money goes:
    // -12000 to pay is entered as 12000.
    const Decimal amount = Decimal::FromVariant(invoice.value(QStringLiteral("to_pay"))).Abs();
    meOsszeg->SetValue(amount.ToDouble());
    e_variabilis->setText(invoice.value(QStringLiteral("variable_symbol")).toString());
    const Decimal rate = Decimal::FromDouble(ne_rate->Value());
    if (foreign()) {
        // A home-currency invoice at a foreign-currency desk is converted backwards: 39000 at a
        // rate of 390 gives 100.00. Without a rate the result is 0, which avoids a division by
        // zero, and b_felirClick refuses a currency amount of zero.
        if (invoice.value(QStringLiteral("currency_id")).toInt() == Tdata_mod::Instance()->DefaultCurrencyData().currency_id) {
            dOsszeg->SetValue(rate.IsZero() ? 0 : (amount / rate).Rounded(2).ToDouble());
        } else {
            // For an invoice not in the home currency its currency amount leads and the home
            // amount is worked out anew: 100 at 390 gives 39000, whatever to_pay held.
            const Decimal curr = Decimal::FromVariant(invoice.value(QStringLiteral("amount_curr"))).Abs();
            dOsszeg->SetValue(curr.ToDouble());
            meOsszeg->SetValue(roundedHome(rate * curr).ToDouble());
        }
    } else {
        dOsszeg->SetValue(amount.ToDouble());
    }
    b_szamla_megnez->setVisible(invoice.value(QStringLiteral("inv_id")).toInt() > 0);
    // The invoice's brand is binding, so the field is locked; an invoice without a brand leaves
    // the choice as it is.
    if (invoice.value(QStringLiteral("brand_id")).toInt() != 0) {
        inv::SelectByKey(dbc_brand, invoice.value(QStringLiteral("brand_id")));
        dbc_brand->setEnabled(false);
    }
    // A currency field without a selection counts as the home currency. The invoice's own currency
    // and value are shown when it differs from the item's.
    const int itemCurrency =
        deviza->currentData().toInt() != 0 ? deviza->currentData().toInt() : Tdata_mod::Instance()->DefaultCurrencyData().currency_id;
    if (invoice.value(QStringLiteral("currency_id")).toInt() == itemCurrency)
        showInvoiceCurrency(QString(), Decimal());
    else
        showInvoiceCurrency(invoice.value(QStringLiteral("iso_code")).toString(),
                            Decimal::FromVariant(invoice.value(QStringLiteral("amount_curr"))).Abs());
    // A Romanian cash-register desk takes an invoice for its whole amount only.
    if (romanianCashRegister())
        meOsszeg->SetReadOnly(true);
    m_suppressing = false;
    // The check comes last, with the fields already filled, because it may open a message and move
    // the focus.
    warnBalance(foreign() ? Decimal::FromDouble(dOsszeg->Value()) : amount);
}

// Shows the invoice's currency and value, or hides the four fields when both are empty. The
// visibility carries meaning: b_felirClick stores an invoice value while ne_inv_value is visible
// and zero otherwise.
void TpenzttetForm::showInvoiceCurrency(const QString &isoCode, const Decimal &value)
{
    const bool shown = !isoCode.isEmpty() || !value.IsZero();
    e_inv_iso->setText(isoCode);
    ne_inv_value->SetValue(value.ToDouble());
    for (QWidget *w : std::initializer_list<QWidget *>{l_inv_iso, e_inv_iso, l_inv_value, ne_inv_value})
        w->setVisible(shown);
}

void TpenzttetForm::meOsszegExit()
{
    // A read-only amount was not typed, so there is nothing to check or copy.
    if (m_suppressing || meOsszeg->isReadOnly())
        return;
    const Decimal amount = Decimal::FromDouble(meOsszeg->Value());
    warnBalance(foreign() ? Decimal::FromDouble(dOsszeg->Value()) : amount);
    // The currency field is hidden on a home-currency item but still goes into the row, so it has
    // to hold the same figure.
    if (!foreign())
        dOsszeg->SetValue(amount.ToDouble());
}

// Works out the home amount from currency amount and rate: 100.50 at 390 gives 39195.
// Home-currency items are left alone because their home amount is typed, and existing documents
// because their amounts are fixed.
void TpenzttetForm::dOsszegExit()
{
    if (m_suppressing || !foreign() || m_restricted)
        return;
    meOsszeg->SetValue(roundedHome(Decimal::FromDouble(dOsszeg->Value()) * Decimal::FromDouble(ne_rate->Value())).ToDouble());
}

bool TpenzttetForm::romanianCashRegister() const
{
    return Tdata_mod::Instance()->LocalityVersion() == QLatin1String("RO") && !m_owner->args().cashRegister.isEmpty();
}

// On a Romanian site an invoice issued today is paid in full only through a cash register:
// at a desk without one, while the site has such desks, the entry is refused.
bool TpenzttetForm::refusedOutsideCashRegister(const Decimal &amount)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The rule does not apply while the invoice list is hidden, on a site outside Romania or at a
    // desk that has a register.
    if (!szamlasz->isVisibleTo(this) || dm->LocalityVersion() != QLatin1String("RO") ||
        !m_owner->args().cashRegister.isEmpty())
        return false;
    const QVariantMap invoice = currentInvoice();
    const int type = invoice.value(QStringLiteral("inv_type_id")).toInt();
    // The rule catches invoices of type 1 or 2 that were issued on the server's current date and
    // are paid to the last unit: with 500 to pay, 500 is caught and 499 passes.
    if (invoice.isEmpty() || (type != 1 && type != 2) ||
        Decimal::FromVariant(invoice.value(QStringLiteral("to_pay"))) != amount ||
        inv::ReplyDate(invoice.value(QStringLiteral("create_date"))) != dm->GetServerDateTime().date())
        return false;
    // Asked last, since it costs a query. If no desk has a register, the customer could not be
    // sent to one, and the entry is allowed.
    const QList<QVariantMap> desks = FormatQueryRows(
        dm->GetAppSession(), QStringLiteral("select count(t.ptar_id) i from ptar_rogz t where t.cashmachine is not null"));
    if (desks.isEmpty() || desks.first().value(QStringLiteral("i")).toInt() <= 0)
        return false;
    AppMessageDlg(GetLangText(1005752, QStringLiteral("A számla teljes összege a kiállítás napján csak pénztárgépes "
                                                      "pénztárban fizethető ki!")),
                  mtWarning, mbOK);
    meOsszeg->setFocus();
    return true;
}

// Checks the item, then writes it and its fee lines to the document. The refusals return before
// the first setItem, so a stopped entry leaves the document unchanged and the form open for
// correction.
void TpenzttetForm::b_felirClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!FocusButtonToAct(b_felir))
        return;
    const Decimal amount = Decimal::FromDouble(meOsszeg->Value());
    if (refusedOutsideCashRegister(amount))
        return;
    // With cashier_minus on, a negative amount passes here. Zero still does not get through on a
    // home-currency item, as the currency amount is tested for zero below.
    if (amount.Sign() <= 0 && !dm->GetSysParamFlag(QStringLiteral("cashier_minus"))) {
        AppMessageDlg(GetLangText(1005732, QStringLiteral("Az összegnek nagyobbnak kell lennie nullánál!")), mtWarning,
                      mbOK);
        meOsszeg->setFocus();
        return;
    }
    if (e_variabilis->isVisibleTo(this) && e_variabilis->text().trimmed().isEmpty() &&
        dm->GetSysParamFlag(QStringLiteral("variabilis"))) {
        AppMessageDlg(GetLangText(1005893, QStringLiteral("A variabilis szimbólum megadása kötelező!")), mtWarning, mbOK);
        e_variabilis->setFocus();
        return;
    }
    // Copied again so that the two figures agree even if the field's own exit handler has not run.
    if (!foreign())
        dOsszeg->SetValue(amount.ToDouble());
    const Decimal currency = Decimal::FromDouble(dOsszeg->Value());
    if (currency.IsZero()) {
        AppMessageDlg(GetLangText(1005732, QStringLiteral("Az összegnek nagyobbnak kell lennie nullánál!")), mtWarning,
                      mbOK);
        dOsszeg->setFocus();
        return;
    }
    QList<QVariantMap> fees;
    // Asked before anything is written; a question the user stops ends the entry here, with the
    // form still open.
    if (!feeLines(fees))
        return;
    if (direction() == 1 && chk_eloleg->isChecked() && m_item.settledAdvanceGuid.isEmpty()) {
        AppMessageDlg(GetLangText(1005390, QStringLiteral("Az előleget ki kell választani!")), mtWarning, mbOK);
        openAdvances();
    }
    // Typing in the title field empties its text, so a code that was typed but never resolved is
    // caught here.
    if (jogcim_szoveg->text().trimmed().isEmpty() || m_title.isEmpty()) {
        AppMessageDlg(GetLangText(1005396, QStringLiteral("Jogcím megadása kötelező!")), mtWarning, mbOK);
        jogcim_choi->setFocus();
        return;
    }
    const QString partnerKind = m_title.value(QStringLiteral("vevo_szall")).toString();
    const QString invoiceChoice = m_title.value(QStringLiteral("szlat_valaszthat")).toString();
    // A title that offers invoices must also say whose they are; without that loadInvoices() has
    // no kind of partner to ask for.
    if (partnerKind.isEmpty() && !invoiceChoice.isEmpty()) {
        AppMessageDlg(GetLangText(1005392, QStringLiteral("A jogcím beállítása hibás!")), mtWarning, mbOK);
        jogcim_choi->setFocus();
        return;
    }
    // While the invoice list is hidden, the invoice the item already carries is kept.
    const int invoiceId = szamlasz->isVisibleTo(this) ? szamlasz->currentData().toInt() : m_item.invoiceId;
    // Existing documents and items being modified are let through without an invoice, even under a
    // title that demands one.
    if (!m_restricted && !m_owner->modifyingItem() && invoiceChoice == QLatin1String("k") && invoiceId == 0) {
        AppMessageDlg(GetLangText(0, QStringLiteral("A jogcímhez számlát kell választani!")), mtWarning, mbOK);
        szamlasz->setFocus();
        return;
    }
    if (m_item.partnerId == 0) {
        AppMessageDlg(GetLangText(1005393, QStringLiteral("Nincs ügyfél kiválasztva!")), mtWarning, mbOK);
        ComboEdit3->setFocus();
        return;
    }
    // An "S" title settles a supplier's invoice, which has to pass CheckSupplierInvoicePayable; a
    // false answer ends the entry before anything is written.
    if (invoiceId != 0 && partnerKind == QLatin1String("S") &&
        !TModuleOpeners::Call(this, QStringLiteral("CheckSupplierInvoicePayable"), {invoiceId},
                              QStringLiteral("invoicing")))
        return;
    const QVariantMap invoice = currentInvoice();
    // Starting from m_item keeps what the lines below do not set, such as the project and the
    // settled advance.
    tidrec item = m_item;
    item.description = eMegjegyzes->text();
    item.gridText = inv::CashItemGridText(eMegjegyzes->text(), e_project->text());
    item.gridTitle = jogcim_szoveg->text();
    item.gridReference = invoiceId != 0 ? invoice.value(QStringLiteral("document_number")).toString()
                                        : (e_ref_doc_number->isVisibleTo(this) ? e_ref_doc_number->text() : QString());
    item.currencyId = deviza->currentData().toInt();
    item.amount = amount;
    item.currencyAmount = currency;
    item.bookingCode = m_title.value(QStringLiteral("booking_code")).toString();
    item.variableSymbol = e_variabilis->isVisibleTo(this) ? e_variabilis->text() : QString();
    item.bookingTitleId = m_title.value(QStringLiteral("book_id")).toInt();
    item.partnerId = m_item.partnerId;
    item.costCentreId = dcb_koltsegh->currentData().toInt() > 0 ? dcb_koltsegh->currentData().toInt() : 0;
    item.orderNumber = ZE_orderno->text();
    item.manualRate = chk_manual_rate->isChecked() ? QStringLiteral("I") : QString();
    item.invoiceId = invoiceId;
    item.advance = chk_eloleg->isChecked();
    item.titleText = jogcim_szoveg->text();
    item.rate = ne_rate->Value();
    // A brand picked on the form wins; without one the invoice's brand is used.
    item.brandId = dbc_brand->currentData().toInt() != 0 ? dbc_brand->currentData().toInt()
                                                         : invoice.value(QStringLiteral("brand_id")).toInt();
    // Without an invoice the reference number the item came with is kept.
    if (invoiceId != 0)
        item.referenceNumber = item.gridReference;
    const bool invoiceCurrency = ne_inv_value->isVisibleTo(this);
    item.invoiceValue = invoiceCurrency ? Decimal::FromDouble(ne_inv_value->Value()) : Decimal();
    item.invoiceCurrency = invoiceCurrency ? e_inv_iso->text() : QString();
    m_owner->setItem(m_row, item);
    // The invoice's separately booked lines settled with it become rows of their own.
    for (const QVariantMap &fee : std::as_const(fees)) {
        // The fee lines are written together with a new item; saving a stored row again adds none,
        // so they are not doubled.
        if (m_row >= 0)
            continue;
        const Decimal amount = Decimal::FromVariant(fee.value(QStringLiteral("amount")));
        tidrec line;
        line.description = line.gridText = line.gridTitle = line.titleText =
            fee.value(QStringLiteral("pretence_description")).toString();
        // The line names the invoice by its number alone; invoiceId is not set on it, so
        // loadInvoices() does not count it among the used invoices.
        line.gridReference = item.gridReference;
        line.variableSymbol = item.variableSymbol;
        line.currencyId = item.currencyId;
        line.amount = line.currencyAmount = amount;
        line.bookingCode = fee.value(QStringLiteral("booking_code")).toString();
        line.bookingTitleId = fee.value(QStringLiteral("pretence_id")).toInt();
        line.partnerId = item.partnerId;
        line.accountEntryId = fee.value(QStringLiteral("acc_id")).toInt();
        line.projectGuid = item.projectGuid;
        line.advance = item.advance;
        line.settledAdvanceGuid = item.settledAdvanceGuid;
        line.rate = item.rate;
        m_owner->setItem(-1, line);
    }
    accept();
}

// Returns false when the user stopped the question and true otherwise. On an existing document,
// without a selected invoice or with hat_d below 1 there is nothing to ask, and fees is left as it
// was passed.
bool TpenzttetForm::feeLines(QList<QVariantMap> &fees)
{
    const QVariantMap invoice = currentInvoice();
    // The combo is tested on its own because currentInvoice() may answer with the preset invoice
    // while nothing is selected.
    if (m_restricted || invoice.isEmpty() || szamlasz->currentData().toInt() == 0 ||
        invoice.value(QStringLiteral("hat_d")).toInt() < 1)
        return true;
    return inv::AskSeparatelyBookedLines({{invoice.value(QStringLiteral("inv_id")).toInt(),
                                           m_owner->kind() == QLatin1String("J")}},
                                         fees) != inv::TSeparateAnswer::Stopped;
}

void TpenzttetForm::choosePartner()
{
    int id = m_item.partnerId;
    // The chooser is tested before it is called. No chooser, a cancelled one or an id that is not
    // above zero all leave the item without a partner, which b_felirClick refuses.
    if (!(inv::VoucherPartnerChooser() && inv::VoucherPartnerChooser()(this, id, ComboEdit3, Memo1) && id > 0))
        id = 0;
    m_item.partnerId = id;
    // The preset invoice belonged to the earlier partner; at zero, loadInvoices() asks by partner
    // again.
    m_presetInvoice = 0;
    clearInvoiceChoice();
    // Without a title the list has to wait; applyTitle() loads it once there is one.
    if (!m_title.isEmpty())
        loadInvoices();
}

// Takes the invoice off and leaves the amounts alone. Index 0 is the blank entry; a combo without
// entries has nothing to select but -1.
void TpenzttetForm::clearInvoiceChoice()
{
    m_suppressing = true;
    szamlasz->setCurrentIndex(szamlasz->count() > 0 ? 0 : -1);
    m_suppressing = false;
}

// Makes Enter walk through the fields. The field sees the key first and lets it pass up to here;
// handing it on to the dialog could press a default button instead.
void TpenzttetForm::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_enterFrom) {
        // Handling the key may have moved the focus already, for example back to a refused field;
        // another step would then skip a field.
        const bool stillThere = focusWidget() == m_enterFrom;
        m_enterFrom = nullptr;
        event->accept();
        if (stillThere)
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

bool TpenzttetForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The field is noted but the key is not consumed, so the field still finishes its own edit
        // before keyPressEvent moves on.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_enterFrom = qobject_cast<QWidget *>(watched);
    }
    if (watched == ComboEdit3)
        inv::ChooseWhenLeftUnchosen(this, event, ComboEdit3, m_item.partnerId, b_megsem);
    // Insert in the invoice list enters an opening invoice; Delete takes the invoice off.
    if (watched == szamlasz && event->type() == QEvent::KeyPress && !m_restricted) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Insert) {
            // The key is swallowed even when the button is hidden or locked, so the combo itself
            // does not react to it.
            if (b_nyito->isVisibleTo(this) && b_nyito->isEnabled())
                b_nyito->click();
            return true;
        }
        if (key == Qt::Key_Delete) {
            clearInvoiceChoice();
            return true;
        }
    }
    // Leaving the invoice list names the item by the invoice chosen.
    if (watched == szamlasz && event->type() == QEvent::FocusOut && !m_restricted && !m_suppressing) {
        // Opening the combo's own popup or switching to another window also takes the focus away;
        // neither counts as leaving the list.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const QVariantMap invoice = szamlasz->currentData().toInt() != 0 ? currentInvoice() : QVariantMap();
        if (!invoice.isEmpty() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            Tdata_mod *dm = Tdata_mod::Instance();
            // With both parameters on, the document number wins, since it is written second.
            if (dm->GetSysParamFlag(QStringLiteral("use_variable_symbol")))
                eMegjegyzes->setText(invoice.value(QStringLiteral("variable_symbol")).toString());
            if (dm->GetSysParamFlag(QStringLiteral("cashier_memo_default_invoicenumber")))
                eMegjegyzes->setText(invoice.value(QStringLiteral("document_number")).toString());
        }
    }
    // Delete in the project field takes the project off the item.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_item.projectGuid.clear();
        e_project->clear();
        return true;
    }
    // Leaving the advance box checked without an advance chosen offers the advances.
    // The focus a window takes away (the advances window itself among them) is no leaving.
    if (watched == chk_eloleg && event->type() == QEvent::FocusOut && chk_eloleg->isChecked() &&
        m_item.settledAdvanceGuid.isEmpty() && !m_suppressing && !m_choosingAdvance) {
        // The window is opened from the event loop, after the focus change is complete. The
        // conditions are tested again at that point, because the box may have been cleared or an
        // advance chosen in the meantime.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (chk_eloleg->isChecked() && m_item.settledAdvanceGuid.isEmpty())
                    openAdvances();
            });
    }
    return TZForm::eventFilter(watched, event);
}

// Lets the user pick an advance and takes its guid, amounts and document number into the form.
// Without a choice the item stays as it is.
void TpenzttetForm::openAdvances()
{
    if (m_choosingAdvance)
        return;
    // The flag stops a second window while one is open, since the focus moving away could ask for
    // it again; the guard clears it on every return.
    m_choosingAdvance = true;
    const auto done = qScopeGuard([this] { m_choosingAdvance = false; });
    TAdvanceChoice choice;
    choice.kind = m_owner->kind();
    choice.partnerId = m_item.partnerId;
    choice.currencyIso = deviza->currentText();
    // Advances settled by other rows are held back, while the one on the edited row stays on
    // offer.
    for (int i = 0; i < m_owner->items().size(); ++i)
        if (i != m_row && !m_owner->items().at(i).settledAdvanceGuid.isEmpty())
            choice.excludedGuids << m_owner->items().at(i).settledAdvanceGuid;
    // Amounts are taken over when at least one of the two fields can be edited; otherwise the
    // advance is noted and the figures stay.
    choice.amountsEditable = !m_restricted && (!meOsszeg->isReadOnly() || !dOsszeg->isReadOnly());
    choice.rate = ne_rate->Value();
    if (!ChooseAdvance(this, choice))
        return;
    m_item.settledAdvanceGuid = choice.guid;
    if (choice.amountsEditable) {
        // More than is still open of the advance cannot be taken back.
        const double home = (foreign() ? choice.amount : choice.currencyAmount).ToDouble();
        // A home-currency item takes the open balance itself for both fields. A foreign one takes
        // balance times rate as its home amount, so 100 open at 390 gives 100 and 39000. The
        // maximum is set before the value, so that a lower limit left by an advance chosen earlier
        // does not stand in the way.
        dOsszeg->SetMaxValue(choice.currencyAmount.ToDouble());
        dOsszeg->SetValue(choice.currencyAmount.ToDouble());
        meOsszeg->SetMaxValue(home);
        meOsszeg->SetValue(home);
    }
    eMegjegyzes->setText(eMegjegyzes->text() + QLatin1Char(' ') + choice.documentNumber);
}

// Opens the entry window for a document's row. The dialog's result is not needed, because
// b_felirClick has written to the owner before the window closes; when prepare() refuses, the
// window does not appear.
void ShowCashItemEntry(TpenztrForm *owner, int row, int presetInvoice)
{
    TpenzttetForm form(owner, row, presetInvoice);
    if (!form.prepare())
        return;
    form.exec();
}
