// The used-vehicle card: the sale page (buyer and financier with their contacts,
// financing, prices and discount, deposits, the contract and invoice commands, the
// invoice rounding and the project), the contacts of the purchase data, and the
// consignment commission of the purchase page.

#include "vehiclesales/usedcard/ucarform.h"

#include "vehiclesales/common/partnerfacts.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "crm/customerevents.h"
#include "controls/znumedit.h"
#include "crm/nameday.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/ucardot.h"
#include "framework/rightnames.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "office/ovapi.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"
#include "rpc/clientidentity.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ucarsaleprices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::masterdata;
using qiro::Decimal;

namespace {

// Runs the sale side of the card, from filling its edits to making and undoing contracts and
// invoices. Show_Page_Sale copies the record into the edits with gl_loading set, so that handlers
// can tell filling from user edits; the latter record numbered change marks through
// set_gl_modestr. Amounts pass through Decimal calculations and back into the edits, with
// gl_discount_driver keeping discount percentage and amount from overwriting each other. Making a
// contract or an invoice starts with checks and a save, then hands over to a server procedure or
// an invoice window. set_szerzodes_buttons_status derives what stays editable from status, site
// and rights.
QString usaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The edits hold doubles. Amounts become Decimal for the calculation and go back to double in
// usaSet, so the arithmetic in between is decimal.
Decimal usaValue(TZCustomNumEdit *edit)
{
    return Decimal::FromDouble(edit->Value());
}

void usaSet(TZCustomNumEdit *edit, Decimal value)
{
    edit->SetValue(value.ToDouble());
}

// A date of the record into an edit; null leaves it empty.
void usaSetDate(TZDateEdit *edit, const QVariant &value)
{
    // The time of day is dropped and an unreadable value is treated like null, so the edit gets
    // either a whole day or NoDate.
    const QDateTime d = value.toDateTime();
    edit->SetDate(value.isNull() || !d.isValid() ? NoDate : qiro::ToDateTime(d.date()));
}

} // namespace

// Builds the page in code and connects it at the end. PageSale must already have a QVBoxLayout,
// and the purchase page's own edits must exist before the call, because the wiring at the end also
// connects those.
void TfrmUcar::buildSalePage()
{
    auto *sale = qobject_cast<QVBoxLayout *>(PageSale->layout());
    pctrlCarDataSheets = new QTabWidget(PageSale);
    pctrlCarDataSheets->setObjectName(QStringLiteral("pctrlCarDataSheets"));
    ts_sale_contract = new QWidget(pctrlCarDataSheets);
    ts_sale_contract->setObjectName(QStringLiteral("ts_sale_contract"));
    pctrlCarDataSheets->addTab(ts_sale_contract, usaText(0, "Szerződés / Számlázás"));
    auto *contractMemoPage = new QWidget(pctrlCarDataSheets);
    contractMemoPage->setObjectName(QStringLiteral("ts_sale_contract_memo"));
    CONTRACT_MEMO = new QPlainTextEdit(contractMemoPage);
    CONTRACT_MEMO->setObjectName(QStringLiteral("CONTRACT_MEMO"));
    (new QVBoxLayout(contractMemoPage))->addWidget(CONTRACT_MEMO);
    pctrlCarDataSheets->addTab(contractMemoPage, usaText(0, "Szerződés megj."));
    sale->addWidget(pctrlCarDataSheets, 1);
    // The customer lookups take a memo to write into. For contacts this page has none to show, so
    // they are given this hidden one.
    technical_invisible_memo = new QPlainTextEdit(PageSale);
    technical_invisible_memo->setObjectName(QStringLiteral("technical_invisible_memo"));
    technical_invisible_memo->setVisible(false);

    auto *grid = new QGridLayout(ts_sale_contract);
    // The partners' contacts.
    gbPartner = new QGroupBox(usaText(0, "Partnerek"), ts_sale_contract);
    gbPartner->setObjectName(QStringLiteral("gbPartner"));
    auto *partners = new QGridLayout(gbPartner);
    // Takes the member by reference so that it points to the new edit afterwards. Key 0 means that
    // no contact is chosen.
    const auto contact = [&](TZComboEdit *&edit, const char *name, const char *caption, int row) {
        edit = new TZComboEdit(gbPartner);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        partners->addWidget(new QLabel(usaText(0, caption), gbPartner), row, 0);
        partners->addWidget(edit, row, 1);
    };
    contact(ceCustomer_contact, "ceCustomer_contact", "Vevő kapcsolattartó", 0);
    contact(ceCustomerFinance_contact, "ceCustomerFinance_contact", "Finanszírozó kapcsolattartó", 1);
    const auto small = [&](TZButton *&b, const char *name, const QString &caption, int row, int column) {
        b = new TZButton(caption, gbPartner);
        b->setObjectName(QLatin1String(name));
        b->setFixedWidth(28);
        partners->addWidget(b, row, column);
    };
    small(btnCustomer, "btnCustomer", QStringLiteral("---"), 2, 0);
    small(btnCustomer_contact, "btnCustomer_contact", QStringLiteral("---"), 0, 2);
    small(ZSpb_cusevents, "ZSpb_cusevents", QStringLiteral("!"), 2, 1);
    small(ZSpeedButton1, "ZSpeedButton1", QStringLiteral("!"), 1, 2);
    grid->addWidget(gbPartner, 0, 0, 1, 2);

    // The statistical number and VAT code of the purchase, shown again.
    auto *codes = new QGridLayout;
    cmbeKSH_Sale = new QLineEdit(ts_sale_contract);
    cmbeKSH_Sale->setObjectName(QStringLiteral("cmbeKSH_Sale"));
    cmbeKSH_Sale->setReadOnly(true);
    lbKSH_Sale = new QLabel(usaText(2205265, "KSH szám"), ts_sale_contract);
    lbKSH_Sale->setObjectName(QStringLiteral("lbKSH_Sale"));
    cmbeTax_Sale = new QLineEdit(ts_sale_contract);
    cmbeTax_Sale->setObjectName(QStringLiteral("cmbeTax_Sale"));
    cmbeTax_Sale->setReadOnly(true);
    cbKulTax_Sale = new QCheckBox(usaText(1010457, "Különbözeti ÁFA"), ts_sale_contract);
    cbKulTax_Sale->setObjectName(QStringLiteral("cbKulTax_Sale"));
    // Mouse and focus are turned off instead of disabling the box: it keeps its normal look, but
    // the user cannot toggle it. The purchase-kind buttons below work the same way.
    cbKulTax_Sale->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbKulTax_Sale->setFocusPolicy(Qt::NoFocus);
    ebKulTax_Sale = new QLineEdit(ts_sale_contract);
    ebKulTax_Sale->setObjectName(QStringLiteral("ebKulTax_Sale"));
    ebKulTax_Sale->setReadOnly(true);
    codes->addWidget(lbKSH_Sale, 0, 0);
    codes->addWidget(cmbeKSH_Sale, 0, 1);
    codes->addWidget(new QLabel(usaText(2205266, "ÁFA kód"), ts_sale_contract), 1, 0);
    codes->addWidget(cmbeTax_Sale, 1, 1);
    codes->addWidget(cbKulTax_Sale, 2, 0);
    codes->addWidget(ebKulTax_Sale, 2, 1);
    grid->addLayout(codes, 1, 0);

    // The purchase kind of the sale, shown only.
    auto *kindBox = new QGroupBox(usaText(0, "Beszerzés módja"), ts_sale_contract);
    auto *kindRow = new QHBoxLayout(kindBox);
    // Button ids are PURCHASE_TYPE minus 1: id 0 is consigned and id 1 purchased. The contract,
    // final invoice and hand-over methods branch on checkedId, so the order of the two captions
    // must stay.
    eRGBeszerTipe = new QButtonGroup(this);
    eRGBeszerTipe->setObjectName(QStringLiteral("eRGBeszerTipe"));
    const char *const kinds[] = {"Bizományos", "Megvásárolt"};
    for (int i = 0; i < 2; ++i) {
        auto *b = new QRadioButton(usaText(0, kinds[i]), kindBox);
        b->setObjectName(QStringLiteral("eRGBeszerTipe%1").arg(i));
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
        eRGBeszerTipe->addButton(b, i);
        kindRow->addWidget(b);
    }
    grid->addWidget(kindBox, 1, 1);

    // Prices and the dealer discount.
    auto *prices = new QGroupBox(usaText(0, "Árak"), ts_sale_contract);
    auto *priceGrid = new QGridLayout(prices);
    // Creates an amount edit and stores it in the given member. readOnly is set for amounts that
    // the program calculates or copies from the record.
    const auto amount = [](QWidget *parent, TZCurrencyEdit *&e, const char *name, bool readOnly) {
        e = new TZCurrencyEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
    };
    amount(prices, eBruttoAr, "eBruttoAr", true);
    amount(prices, eBrEladasiAr, "eBrEladasiAr", false);
    lbEladasiAr = new QLabel(usaText(0, "Eladási ár (br.)"), prices);
    lbEladasiAr->setObjectName(QStringLiteral("lbEladasiAr"));
    priceGrid->addWidget(new QLabel(usaText(0, "Terv. eladási ár (br.)"), prices), 0, 0);
    priceGrid->addWidget(eBruttoAr, 0, 1);
    priceGrid->addWidget(lbEladasiAr, 1, 0);
    priceGrid->addWidget(eBrEladasiAr, 1, 1);
    grid->addWidget(prices, 2, 0);
    p_sale_discount = new QGroupBox(usaText(0, "Engedmények"), ts_sale_contract);
    p_sale_discount->setObjectName(QStringLiteral("p_sale_discount"));
    auto *discountGrid = new QGridLayout(p_sale_discount);
    amount(p_sale_discount, eBruttoarToEng, "eBruttoarToEng", true);
    eBrEngSzazalek = new TZCustomNumEdit(p_sale_discount);
    eBrEngSzazalek->setObjectName(QStringLiteral("eBrEngSzazalek"));
    eBrEngSzazalek->SetDecimalPlaces(2);
    eBrEngSzazalek->SetDisplayFormat(QStringLiteral("0.00 %"));
    amount(p_sale_discount, eBrEngedmeny, "eBrEngedmeny", false);
    amount(p_sale_discount, eEngedmenyesAr, "eEngedmenyesAr", true);
    const char *const discountCaptions[] = {"Bruttó engedmény alap", "Bruttó engedmény százalék",
                                            "Bruttó engedmény érték", "Engedményes ár"};
    QWidget *discountEdits[] = {eBruttoarToEng, eBrEngSzazalek, eBrEngedmeny, eEngedmenyesAr};
    // Captions and edits are paired by index, so an edit added or moved in one array needs the
    // same change in the other.
    for (int i = 0; i < 4; ++i) {
        discountGrid->addWidget(new QLabel(usaText(0, discountCaptions[i]), p_sale_discount), i, 0);
        discountGrid->addWidget(discountEdits[i], i, 1);
    }
    grid->addWidget(p_sale_discount, 2, 1);

    // Deposits.
    GrpB_Foglalo = new QGroupBox(usaText(0, "Előlegek"), ts_sale_contract);
    GrpB_Foglalo->setObjectName(QStringLiteral("GrpB_Foglalo"));
    auto *depositGrid = new QGridLayout(GrpB_Foglalo);
    ceDEPOSIT_PRICE_PERCENT = new TZCustomNumEdit(GrpB_Foglalo);
    ceDEPOSIT_PRICE_PERCENT->setObjectName(QStringLiteral("ceDEPOSIT_PRICE_PERCENT"));
    ceDEPOSIT_PRICE_PERCENT->SetDecimalPlaces(2);
    ceDEPOSIT_PRICE_PERCENT->SetDisplayFormat(QStringLiteral("0.00"));
    amount(GrpB_Foglalo, ceDEPOSIT_PRICE_BR, "ceDEPOSIT_PRICE_BR", false);
    amount(GrpB_Foglalo, ceDEPOSIT_FULL_PRICE_BR, "ceDEPOSIT_FULL_PRICE_BR", true);
    amount(GrpB_Foglalo, ceMaradvany_BR, "ceMaradvany_BR", true);
    amount(GrpB_Foglalo, ceFINANCED_PRICE_BR_FOR_DEPOSIT, "ceFINANCED_PRICE_BR_FOR_DEPOSIT", true);
    const char *const depositCaptions[] = {"%", "Most fizetendő előleg", "Eddig kiállított előlegek",
                                           "Maradvány", "Finanszírozott összeg"};
    QWidget *depositEdits[] = {ceDEPOSIT_PRICE_PERCENT, ceDEPOSIT_PRICE_BR, ceDEPOSIT_FULL_PRICE_BR, ceMaradvany_BR,
                               ceFINANCED_PRICE_BR_FOR_DEPOSIT};
    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(usaText(0, depositCaptions[i]), GrpB_Foglalo);
        label->setBuddy(depositEdits[i]);
        depositGrid->addWidget(label, i, 0);
        depositGrid->addWidget(depositEdits[i], i, 1);
    }
    btnCALC_DEPOSIT_PRICE = new TZButton(usaText(0, "Előleg kalkuláció"), GrpB_Foglalo);
    btnCALC_DEPOSIT_PRICE->setObjectName(QStringLiteral("btnCALC_DEPOSIT_PRICE"));
    depositGrid->addWidget(btnCALC_DEPOSIT_PRICE, 0, 2);
    grid->addWidget(GrpB_Foglalo, 3, 0);

    // Financing details, with a financier only.
    p_sale_finance = new QGroupBox(usaText(0, "Finanszírozás"), ts_sale_contract);
    p_sale_finance->setObjectName(QStringLiteral("p_sale_finance"));
    auto *financeGrid = new QGridLayout(p_sale_finance);
    e_leas_v_nem = new QLineEdit(p_sale_finance);
    e_leas_v_nem->setObjectName(QStringLiteral("e_leas_v_nem"));
    m_FINANCED_MEMO = new QPlainTextEdit(p_sale_finance);
    m_FINANCED_MEMO->setObjectName(QStringLiteral("m_FINANCED_MEMO"));
    m_FINANCED_MEMO->setMaximumHeight(60);
    chk_vehicle_leasing_own_managed = new QCheckBox(usaText(0, "Ügyfél intézi"), p_sale_finance);
    chk_vehicle_leasing_own_managed->setObjectName(QStringLiteral("chk_vehicle_leasing_own_managed"));
    financeGrid->addWidget(new QLabel(usaText(0, "Finansz. szerz. szám"), p_sale_finance), 0, 0);
    financeGrid->addWidget(e_leas_v_nem, 0, 1);
    financeGrid->addWidget(new QLabel(usaText(0, "Megjegyzés"), p_sale_finance), 1, 0);
    financeGrid->addWidget(m_FINANCED_MEMO, 1, 1);
    financeGrid->addWidget(chk_vehicle_leasing_own_managed, 2, 1);
    grid->addWidget(p_sale_finance, 3, 1);

    // Dates, direction, project and the marks of the sale.
    auto *dates = new QGridLayout;
    gTeljesites = new TZDateEdit(ts_sale_contract);
    gTeljesites->setObjectName(QStringLiteral("gTeljesites"));
    aAtadas = new TZDateEdit(ts_sale_contract);
    aAtadas->setObjectName(QStringLiteral("aAtadas"));
    grpbExportType = new QGroupBox(usaText(0, "Értékesítés iránya"), ts_sale_contract);
    grpbExportType->setObjectName(QStringLiteral("grpbExportType"));
    dblcmbExportType = new QComboBox(grpbExportType);
    dblcmbExportType->setObjectName(QStringLiteral("dblcmbExportType"));
    (new QHBoxLayout(grpbExportType))->addWidget(dblcmbExportType);
    // The type number is stored as item data. The other methods find a direction by that number,
    // not by its row or caption, so the order of the list is free to change.
    try {
        // The directions as the vehicle-sales module lists them.
        for (const QVariantMap &r : RegisterQueryRows(QStringLiteral(
                 "select type, paramsname('export_type', NULL, type) description from export_type order by type")))
            dblcmbExportType->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(),
                                      r.value(QStringLiteral("TYPE")).toInt());
    } catch (const std::exception &) {
        // Without the list the direction shows empty and cannot be chosen.
    }
    e_project = new QLineEdit(ts_sale_contract);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_prjsel = new TZButton(QStringLiteral("..."), ts_sale_contract);
    b_prjsel->setObjectName(QStringLiteral("b_prjsel"));
    l_project = new QLabel(usaText(0, "Projekt"), ts_sale_contract);
    cbASSET_FLG = new QCheckBox(usaText(0, "Tárgyi eszköz"), ts_sale_contract);
    cbASSET_FLG->setObjectName(QStringLiteral("cbASSET_FLG"));
    Chbkerekit = new QCheckBox(usaText(0, "Számlák végösszegének kerekítése"), ts_sale_contract);
    Chbkerekit->setObjectName(QStringLiteral("Chbkerekit"));
    dates->addWidget(new QLabel(usaText(0, "Vállalt teljesítés"), ts_sale_contract), 0, 0);
    dates->addWidget(gTeljesites, 0, 1);
    dates->addWidget(new QLabel(usaText(0, "Átadás"), ts_sale_contract), 1, 0);
    dates->addWidget(aAtadas, 1, 1);
    dates->addWidget(grpbExportType, 2, 0, 1, 2);
    dates->addWidget(l_project, 3, 0);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_prjsel);
    dates->addLayout(projectRow, 3, 1);
    dates->addWidget(cbASSET_FLG, 4, 0);
    dates->addWidget(Chbkerekit, 4, 1);
    grid->addLayout(dates, 4, 0);

    // The contract and the invoices.
    p_sale_contract = new QGroupBox(usaText(0, "Szerződés / Számlázás"), ts_sale_contract);
    p_sale_contract->setObjectName(QStringLiteral("p_sale_contract"));
    auto *contractGrid = new QGridLayout(p_sale_contract);
    gLabelVegszerz = new QLabel(p_sale_contract);
    gLabelVegszerz->setObjectName(QStringLiteral("gLabelVegszerz"));
    // Builds a command and its help button side by side. Both members are set by reference, so
    // that wireSalePage can connect them later.
    const auto command = [&](TZButton *&button, TZButton *&help, const char *name, const char *helpName,
                             const char *caption, int row) {
        button = new TZButton(usaText(0, caption), p_sale_contract);
        button->setObjectName(QLatin1String(name));
        help = new TZButton(QStringLiteral("?"), p_sale_contract);
        help->setObjectName(QLatin1String(helpName));
        contractGrid->addWidget(button, row, 0);
        contractGrid->addWidget(help, row, 1);
    };
    command(eBtnSzerzodes, BtnHelpSzerz, "eBtnSzerzodes", "BtnHelpSzerz", "Végszerződés kötés", 0);
    command(eBtnEloszamla, BtnHelpEloszla, "eBtnEloszamla", "BtnHelpEloszla", "Előszámla készítése", 1);
    command(eBtnVegszamla, BtnHelpVegszla, "eBtnVegszamla", "BtnHelpVegszla", "Végszámla készítése", 2);
    contractGrid->addWidget(gLabelVegszerz, 3, 0, 1, 2);
    btn_delete_contract = new TZButton(usaText(0, "Szerződéstörlés"), p_sale_contract);
    btn_delete_contract->setObjectName(QStringLiteral("btn_delete_contract"));
    contractGrid->addWidget(btn_delete_contract, 6, 0, 1, 2);
    btn_release_certificate = new TZButton(usaText(2204703, "Átadás-átvételi jkv. készítése"), p_sale_contract);
    btn_release_certificate->setObjectName(QStringLiteral("btn_release_certificate"));
    // Made on an invoiced card and taken back on a handed-over one, whose page is read-only.
    btn_release_certificate->setProperty("SoftDisabledAutoControl", false);
    contractGrid->addWidget(btn_release_certificate, 7, 0, 1, 2);
    cbGenerateDotContract = new QCheckBox(usaText(0, "Szerz. generálás szöv. szerk.-ben"), p_sale_contract);
    cbGenerateDotContract->setObjectName(QStringLiteral("cbGenerateDotContract"));
    cbGenerateDotReleaseCertificate = new QCheckBox(usaText(0, "Átadás-átvételi generálás szöv. szerk.-ben"),
                                                    p_sale_contract);
    cbGenerateDotReleaseCertificate->setObjectName(QStringLiteral("cbGenerateDotReleaseCertificate"));
    contractGrid->addWidget(cbGenerateDotContract, 4, 0, 1, 2);
    contractGrid->addWidget(cbGenerateDotReleaseCertificate, 5, 0, 1, 2);
    grid->addWidget(p_sale_contract, 4, 1);

    // The contacts of the purchase's seller.
    if (auto *purchase = qobject_cast<QGridLayout *>(gPageVetel->layout())) {
        // New rows go below whatever the purchase page already holds. With 10 rows there, the
        // contact lands in row 10, the headings in 11, the three commission rows in 12 to 14 and
        // the PDI value in 15.
        const int row = purchase->rowCount();
        aElado_contact = new TZComboEdit(gPageVetel);
        aElado_contact->setObjectName(QStringLiteral("aElado_contact"));
        aElado_contact->SetCustomValue(0);
        purchase->addWidget(new QLabel(usaText(0, "Eladó kapcsolattartó"), gPageVetel), row, 0);
        purchase->addWidget(aElado_contact, row, 1);
        // The consignment commission at the planned, minimum and contract prices.
        const char *const rows[] = {"Tervezett", "Minimális", "Szerződött"};
        // Addresses of the members, not their values: the members are still to be created, and
        // amount stores each new edit through them.
        TZCurrencyEdit **commission[] = {&aJutalekTSz, &aJutalekMSz, &aJutalekSSz};
        TZCurrencyEdit **receives[] = {&aJutalekTKap, &aJutalekMKap, &aJutalekSKap};
        const char *const commissionNames[] = {"aJutalekTSz", "aJutalekMSz", "aJutalekSSz"};
        const char *const receivesNames[] = {"aJutalekTKap", "aJutalekMKap", "aJutalekSKap"};
        purchase->addWidget(new QLabel(usaText(0, "Jutalék"), gPageVetel), row + 1, 1);
        purchase->addWidget(new QLabel(usaText(0, "Eladó kap:"), gPageVetel), row + 1, 2);
        for (int i = 0; i < 3; ++i) {
            amount(gPageVetel, *commission[i], commissionNames[i], true);
            amount(gPageVetel, *receives[i], receivesNames[i], true);
            purchase->addWidget(new QLabel(usaText(0, rows[i]), gPageVetel), row + 2 + i, 0);
            purchase->addWidget(*commission[i], row + 2 + i, 1);
            purchase->addWidget(*receives[i], row + 2 + i, 2);
        }
        amount(gPageVetel, aPDIValue, "aPDIValue", true);
        lPDIValue = new QLabel(usaText(0, "PDI érték"), gPageVetel);
        lPDIValue->setObjectName(QStringLiteral("lPDIValue"));
        purchase->addWidget(lPDIValue, row + 5, 0);
        purchase->addWidget(aPDIValue, row + 5, 1);
    }
    // Comes last, because the connections need the edits and buttons built above.
    wireSalePage();
}

// The name goes in as typed and comes back as the chosen brand's name. A result of 0 or less
// leaves both text and key as they were, so an unresolved name stays visible.
void TfrmUcar::cmbeBrand_SearchButtonClick(bool byButton)
{
    // Used-vehicle brands; the chooser lists them when its button asked or the text fits none.
    QString name = cmbeBrand_Search->text().trimmed();
    const int id = SearchBrand(cmbeBrand_Search->CustomValue().toInt(), name, false, false, false, byButton, false,
                               QStringLiteral("U"), false);
    if (id <= 0)
        return;
    cmbeBrand_Search->setText(name);
    cmbeBrand_Search->SetCustomValue(id);
}

// Serves both fuel edits. An unchanged key ends it with nothing rewritten or marked. Mark 600 is
// set for aFuel alone; a choice in cmbeFuel_Search leaves the card unmarked.
void TfrmUcar::chooseFuel(TZComboEdit *edit)
{
    QString name = edit->text();
    const int id = ChooseFuel(edit->CustomValue().toInt(), name, false, false, false);
    if (id == edit->CustomValue().toInt())
        return;
    edit->setText(name);
    edit->SetCustomValue(id);
    if (edit == aFuel && !gl_loading)
        set_gl_modestr(600);
}

// The choice of signal carries a rule here. textEdited comes from typing alone, while textChanged
// also fires when the program sets a value, so a handler on textChanged needs gl_loading to tell
// the two apart. The handlers capture edits by value, because they outlive the loops and helper
// lambdas that connect them.
void TfrmUcar::wireSalePage()
{
    // Brand and fuel: the button chooses, leaving typed text chooses, typing drops the choice.
    connect(cmbeBrand_Search, &TZComboEdit::OnButtonClick, this, [this] { cmbeBrand_SearchButtonClick(true); });
    // Text with key 0 is a name that was typed but not matched to a brand yet. A chosen brand has
    // its key, so leaving the field does not ask again.
    connect(cmbeBrand_Search, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeBrand_Search->text().trimmed().isEmpty() && cmbeBrand_Search->CustomValue().toInt() == 0)
            cmbeBrand_SearchButtonClick(false);
    });
    for (TZComboEdit *fuel : {cmbeFuel_Search, aFuel}) {
        connect(fuel, &TZComboEdit::OnButtonClick, this, [this, fuel] { chooseFuel(fuel); });
        connect(fuel, &QLineEdit::editingFinished, this, [this, fuel] {
            // The read-only test keeps the chooser from opening when the user merely passes
            // through a locked fuel field.
            if (!fuel->text().trimmed().isEmpty() && fuel->CustomValue().toInt() == 0 && !fuel->isReadOnly())
                chooseFuel(fuel);
        });
    }
    // Typing makes the text differ from the chosen record, so the key goes at the first keystroke.
    // Otherwise the old key would stand beside a new name, and leaving the field would not look
    // the name up.
    for (TZComboEdit *e : {cmbeBrand_Search, cmbeFuel_Search, aFuel})
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            e->SetCustomValue(0);
            if (e == aFuel && !gl_loading)
                set_gl_modestr(600);
        });

    // Contacts: chosen for their partner, linked to it when they are not yet.
    const auto contactEdit = [this](TZComboEdit *edit, TZComboEdit *partner, int position) {
        // The steps run in order: the chooser may replace the key, the key is stored in the edit,
        // a real change sets the marks, and then the contact is tied to the partner chosen at that
        // moment.
        const auto choose = [this, edit, partner, position] {
            int id = edit->CustomValue().toInt();
            const int before = id;
            if (!ChooseCustomer(id, edit, technical_invisible_memo, nullptr, true, true) || id <= 0)
                return;
            edit->SetCustomValue(id);
            // Choosing the same contact again is no change, so it sets no mark and touches no
            // link.
            if (id == before || gl_loading)
                return;
            set_gl_modestr(position);
            // Position 15 is the seller's contact on the purchase page. The buyer's and the
            // financier's contact set mark 1007 besides their own, both here and when typed over.
            if (position != 15)
                set_gl_modestr(1007);
            int typeId = 0;
            QString typeName;
            EnsureCustomerContactLink(partner->CustomValue().toInt(), id, partner->text(), edit->text(), typeId,
                                      typeName);
        };
        wireLookupExit(edit, choose, position != 15);
        connect(edit, &QLineEdit::textEdited, this, [this, edit, position] {
            edit->SetCustomValue(0);
            if (gl_loading)
                return;
            set_gl_modestr(position);
            if (position != 15)
                set_gl_modestr(1007);
        });
    };
    contactEdit(ceCustomer_contact, ceCustomer, 11);
    contactEdit(ceCustomerFinance_contact, ceCustomerFinance, 13);
    contactEdit(aElado_contact, aElado, 15);
    // A partner edited or chosen again drops its contact.
    const auto partnerChanged = [this](TZComboEdit *partner, TZComboEdit *contact) {
        connect(partner, &QLineEdit::textEdited, this, [this, contact] {
            if (gl_loading)
                return;
            contact->clear();
            contact->SetCustomValue(0);
            UpdateContactEdits();
        });
        // Also covers names set by the program, after which the contact edit may have to open or
        // close. Clearing the contact is left to textEdited, so that filling the page does not
        // wipe it.
        connect(partner, &QLineEdit::textChanged, this, [this] { UpdateContactEdits(); });
    };
    partnerChanged(ceCustomer, ceCustomer_contact);
    partnerChanged(ceCustomerFinance, ceCustomerFinance_contact);
    partnerChanged(aElado, aElado_contact);
    // The buyer left: the invoice rounding follows whether the buyer is a dealer.
    connect(ceCustomer, &QLineEdit::editingFinished, this, [this] { ApplyDealerRounding(); });

    // Makes a handler that records one change mark unless the page is being filled. The position
    // is copied into the returned lambda, which lives as long as its connection.
    const auto marked = [this](int position) {
        return [this, position] {
            if (!gl_loading)
                set_gl_modestr(position);
        };
    };
    connect(eBrEngSzazalek, &QLineEdit::textChanged, this, [this] { eBrEngSzazalekChange(); });
    connect(eBrEngedmeny, &QLineEdit::textChanged, this, [this] { eBrEngedmenyChange(); });
    // Leaving either discount edit ends the exchange between the two: the driver goes back to 0,
    // so whichever is changed next may lead. This also clears a driver left standing because the
    // other edit already showed the calculated value and sent no change.
    for (TZCustomNumEdit *e : {static_cast<TZCustomNumEdit *>(eBrEngSzazalek), static_cast<TZCustomNumEdit *>(eBrEngedmeny)})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            gl_discount_driver = 0;
            ArSzamitas();
        });
    connect(eBrEladasiAr, &QLineEdit::textChanged, this, marked(29));
    // Calculated on leaving and not at each keystroke, so a half-typed price brings up no
    // minimum-price message. The buttons follow because a price of 0 counts as missing sale data.
    connect(eBrEladasiAr, &QLineEdit::editingFinished, this, [this] {
        ArSzamitas();
        set_szerzodes_buttons_status();
    });
    connect(ceDEPOSIT_PRICE_BR, &QLineEdit::textChanged, this, [this] { ceDEPOSIT_PRICE_BRChange(); });
    // An empty completion date counts as missing sale data, so the commands are judged again as
    // soon as the date changes.
    connect(gTeljesites, &QLineEdit::textChanged, this, [this] {
        if (!gl_loading) {
            set_gl_modestr(28);
            set_szerzodes_buttons_status();
        }
    });
    connect(aAtadas, &QLineEdit::textChanged, this, marked(20));
    connect(e_leas_v_nem, &QLineEdit::textChanged, this, marked(33));
    connect(CONTRACT_MEMO, &QPlainTextEdit::textChanged, this, [this] { set_gl_modestr(34); });
    connect(m_FINANCED_MEMO, &QPlainTextEdit::textChanged, this, [this] { set_gl_modestr(35); });
    connect(chk_vehicle_leasing_own_managed, &QCheckBox::clicked, this, marked(51));
    connect(cbASSET_FLG, &QCheckBox::clicked, this, marked(60));
    connect(Chbkerekit, &QCheckBox::clicked, this, [this] { ChbkerekitxClick(); });
    connect(b_prjsel, &QPushButton::clicked, this, [this] { b_prjselClick(); });
    connect(cbKulTax, &QCheckBox::clicked, this, [this] { cbKulTaxClick(); });
    // One handler can serve all these edits, because aJutalekSzLabExit reads its inputs afresh and
    // recalculates all three price rows.
    for (TZCustomNumEdit *e : {static_cast<TZCustomNumEdit *>(cuePURCHASE_PRICE), static_cast<TZCustomNumEdit *>(aTervBrAr),
                               static_cast<TZCustomNumEdit *>(aTervMinAr), static_cast<TZCustomNumEdit *>(aJutalekFix),
                               aJutalekSzLab, static_cast<TZCustomNumEdit *>(aSzerzBrAr)})
        connect(e, &QLineEdit::editingFinished, this, [this] { aJutalekSzLabExit(); });
    connect(eBtnSzerzodes, &QPushButton::clicked, this, [this] { eBtnSzerzodesxClick(); });
    connect(eBtnEloszamla, &QPushButton::clicked, this, [this] { eBtnElolegClick(); });
    connect(eBtnVegszamla, &QPushButton::clicked, this, [this] { eBtnVegszamlaClick(); });
    connect(btn_delete_contract, &QPushButton::clicked, this, [this] { btn_delete_contractClick(); });
    connect(btnCALC_DEPOSIT_PRICE, &QPushButton::clicked, this, [this] { btnCALC_DEPOSIT_PRICEClick(); });
    connect(btn_release_certificate, &QPushButton::clicked, this, [this] { btn_release_certificateClick(); });
    wirePurchaseRelations();
    // activated reports the user's choice and stays silent when the program sets the index.
    // Filling the page therefore does not save a direction, and CheckSaleDirection has to call the
    // handler itself.
    connect(dblcmbExportType, qOverload<int>(&QComboBox::activated), this, [this] { dblcmbExportTypeKeyValueChanged(); });
    connect(btnCustomer, &QPushButton::clicked, this, [this] { btnCustomerClick(); });
    connect(btnCustomer_contact, &QPushButton::clicked, this, [this] { btnCustomer_contactClick(); });
    // With key 0 there is no buyer whose events could be listed, so the button does nothing.
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (ceCustomer->CustomValue().toInt() != 0)
            ShowCustomerEvents(ceCustomer->CustomValue().toInt());
    });
    connect(ZSpeedButton1, &QPushButton::clicked, this, [this] {
        if (ceCustomerFinance->CustomValue().toInt() != 0)
            ShowCustomerEvents(ceCustomerFinance->CustomValue().toInt());
    });

    connect(BtnHelpSzerz, &QPushButton::clicked, this, [] {
        AppMessageDlg(GetLangText(1008328, QString()) + GetLangText(1008329, QString()), mtInformation, mbOK);
    });
    connect(BtnHelpEloszla, &QPushButton::clicked, this, [] {
        AppMessageDlg(usaText(1008326, "Előlegszámla csak az előleg összegének megadása után lehetséges, nem "
                                       "bizomanyos gépkocsinál") +
                          QStringLiteral(" ") + usaText(1008327, "szerződött állapot mellett."),
                      mtInformation, mbOK);
    });
    connect(BtnHelpVegszla, &QPushButton::clicked, this, [] {
        AppMessageDlg(usaText(1008325, "Végszámla, csak a szerződött, nem végszámlázott, és nem bizományos "
                                       "gépkocsihoz készíthető, továbbá bejövő számlával kell rendelkezzen(normál "
                                       "bejövő szla. vagy vételi jegy)!"),
                      mtInformation, mbOK);
    });
}

// Applies the installation's parameters to the finished page, so it has to run after the controls
// exist. Without a data module it leaves everything as built.
void TfrmUcar::applySaleSwitches()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Statistical numbers only where the installation reports them; without them the VAT
    // code takes the margin-VAT box's width.
    const bool ksh = dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    lbKSH_Sale->setVisible(ksh);
    cmbeKSH_Sale->setVisible(ksh);
    if (!ksh)
        cmbeTax->setFixedWidth(ebKulTax->sizeHint().width());
    ceDEPOSIT_PRICE_PERCENT->SetValue(dm->GetSysParamFloat(QStringLiteral("ncar_deposit_percent")));
    // The invoice totals are rounded only where the currency has no small coins.
    const QString country = dm->LocalityVersion().toUpper();
    // WriteUcarRoundType and ApplyDealerRounding go by whether this box is enabled, not by whether
    // it is visible.
    Chbkerekit->setVisible(country == QLatin1String("CZ") || country == QLatin1String("SK"));
    const bool word = dm->GetSysParamFlag(QStringLiteral("ncar_kell_word"));
    // One parameter presets both boxes, and the user may then change each. The contract and
    // hand-over methods read the boxes, not the parameter.
    cbGenerateDotContract->setChecked(word);
    cbGenerateDotReleaseCertificate->setChecked(word);
    const bool project = dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{l_project, e_project, b_prjsel})
        w->setVisible(project);
    // The same parameter also lifts the refusal of vehicles taken out of stock in
    // CheckSaleCommands.
    if (dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher")))
        cbASSET_FLG->setVisible(false);
    // aJutalekSzLabExit passes the same parameter to the commission calculation, so the PDI value
    // is shown where it is handed over for use.
    const bool detail = dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    aPDIValue->setVisible(detail);
    lPDIValue->setVisible(detail);
    const int autoClick = dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"));
    for (TZComboEdit *e : {ceCustomer, ceCustomer_contact, ceCustomerFinance, ceCustomerFinance_contact, aElado_contact,
                           EditVevoContact, EditLizingContact})
        e->SetAutoClickLength(autoClick);
}

// The partner edits have to be filled before this call, since UpdateContactEdits goes by their
// keys. The PDI value is set before the closing aJutalekSzLabExit, which reads it back from its
// edit; a PDI_VALUE of -500 shows as 500.
void TfrmUcar::ShowPurchaseContactsAndCommission()
{
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    // A key of 0 or less empties the edit, so no contact of the previously shown vehicle stays in
    // it.
    const auto show = [this](TZComboEdit *edit, const QVariant &id) {
        edit->SetCustomValue(id.toInt());
        if (id.toInt() > 0)
            DisplayCustomer(id.toInt(), 0, edit, technical_invisible_memo);
        else
            edit->clear();
    };
    show(aElado_contact, v("SELLER_CONTACT_ID"));
    show(ceCustomer_contact, v("CUSTOMER_CONTACT_ID"));
    show(ceCustomerFinance_contact, v("FINANCIER_CONTACT_ID"));
    UpdateContactEdits();
    // The PDI value is a cost of the seller: shown with its sign reversed.
    usaSet(aPDIValue, -Decimal::FromVariant(v("PDI_VALUE")));
    // The default VAT and statistical codes of the vehicle class, for the margin-VAT box.
    gl_default_tax = {};
    // The defaults were emptied just before. If the lookup fails, their keys stay 0 and
    // cbKulTaxClick proposes nothing, instead of offering the codes of the vehicle shown earlier.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        TVhcDefaultTaxDetails details;
        try {
            dm->GetVhcDefaultTaxDetails(5, v("FAJTA").toInt(), details);
            gl_default_tax.taxId = details.taxId;
            gl_default_tax.taxName = details.taxName;
            gl_default_tax.kshId = details.kshId;
            // kshText is preferred as the name to show, and kshName steps in when it is empty.
            gl_default_tax.kshName = details.kshText.isEmpty() ? details.kshName : details.kshText;
        } catch (const std::exception &) {
            // Without defaults the codes are chosen by hand.
        }
    }
    // The sale page shows copies of the purchase page's codes, so these lines belong after those
    // edits are filled.
    cmbeKSH_Sale->setText(cmbeKSH->text());
    cmbeTax_Sale->setText(cmbeTax->text());
    cbKulTax_Sale->setChecked(cbKulTax->isChecked());
    ebKulTax_Sale->setText(ebKulTax->text());
    aJutalekSzLabExit();
}

// Shows a partner or a contact by key. Only the buyer and the financier have an events button; for
// a contact edit the pointer stays null. The key is stored in both cases, so an emptied edit also
// holds a key of 0 instead of an old one.
void TfrmUcar::ShowSalePartner(TZComboEdit *edit, QPlainTextEdit *memo, int id)
{
    QAbstractButton *events = edit == ceCustomer ? ZSpb_cusevents : edit == ceCustomerFinance ? ZSpeedButton1 : nullptr;
    edit->SetCustomValue(id);
    if (id > 0)
        DisplayCustomer(id, 0, edit, memo, events);
    else
        ClearCustomerControls(edit, memo, events);
}

// A contact edit opens once its partner is chosen and, for buyer and financier, while the
// partner's own edit is enabled, so a locked buyer locks the contact too. The seller is judged by
// key alone.
void TfrmUcar::UpdateContactEdits()
{
    SoftEnableControl(ceCustomer->CustomValue().toInt() > 0 && ceCustomer->isEnabled(), ceCustomer_contact);
    SoftEnableControl(ceCustomerFinance->CustomValue().toInt() > 0 && ceCustomerFinance->isEnabled(),
                      ceCustomerFinance_contact);
    SoftEnableControl(aElado->CustomValue().toInt() > 0, aElado_contact);
}

// Calculates the commission and what the seller receives for three prices with the same
// percentage, fixed part and PDI value. Without a data module, amounts are rounded to 0 decimals
// and the PDI value is left out.
void TfrmUcar::aJutalekSzLabExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->AmountDecimals() : 0;
    const bool withPdi = dm && dm->GetSysParamFlag(QStringLiteral("use_ucar_consign_detail"));
    const auto round = [decimals](Decimal value) {
        return Decimal::FromDouble(Tdata_mod::RoundDecimals(decimals, value.ToDouble()));
    };
    // The three arrays run in parallel: index 0 is the planned, 1 the minimum and 2 the contract
    // price. An entry moved in one has to move in the others, or a commission lands in the wrong
    // row.
    TZCurrencyEdit *prices[] = {aTervBrAr, aTervMinAr, aSzerzBrAr};
    TZCurrencyEdit *commission[] = {aJutalekTSz, aJutalekMSz, aJutalekSSz};
    TZCurrencyEdit *receives[] = {aJutalekTKap, aJutalekMKap, aJutalekSKap};
    for (int i = 0; i < 3; ++i) {
        const qiro::vehiclesales::TUcarCommission c = qiro::vehiclesales::UcarCommissionRow(
            usaValue(prices[i]), usaValue(aJutalekSzLab), usaValue(aJutalekFix), usaValue(aPDIValue), withPdi, round);
        usaSet(commission[i], c.commission);
        usaSet(receives[i], c.sellerReceives);
    }
}

// Reads the record again and overwrites the edits with it, so whatever has to survive must be
// saved before the call. The commands use it to show what a server procedure or an invoice window
// has changed.
void TfrmUcar::Show_Page_Sale()
{
    gl_loading = true;
    // Clears gl_loading on each way out, an exception included. It sets false and not the former
    // value, so a caller that was loading itself has to set the flag again.
    const auto done = qScopeGuard([this] { gl_loading = false; });
    ShowBasicDataPanels(true);
    pctrlCarDataSheets->setCurrentWidget(ts_sale_contract);
    // Has to come before the first RecordValue below, or the page would show the state from before
    // the last command.
    OpenUcarRecordQuery();
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    // button returns null for a SALES_TYPE that has no button, hence the test.
    if (QAbstractButton *mode = eFinanszirozasmod->button(v("SALES_TYPE").toInt()))
        mode->setChecked(true);
    // The partners' keys are needed further down, where the deposit total is asked for with the
    // keys held in ceCustomer and ceCustomerFinance.
    ShowSalePartner(ceCustomer, mCustomer, v("CUSTOMER_ID").toInt());
    ShowSalePartner(ceCustomer_contact, technical_invisible_memo, v("CUSTOMER_CONTACT_ID").toInt());
    ShowSalePartner(ceCustomerFinance, mCustomerFinance, v("FINANCIER_ID").toInt());
    ShowSalePartner(ceCustomerFinance_contact, technical_invisible_memo, v("FINANCIER_CONTACT_ID").toInt());
    cmbeKSH->setText(v("KSH_NAME").toString());
    cmbeKSH->SetCustomValue(v("KSH_ID").toInt());
    cmbeKSH_Sale->setText(cmbeKSH->text());
    cmbeTax->setText(v("TAX_NAME").toString());
    cmbeTax->SetCustomValue(v("TAX_ID").toInt());
    cmbeTax_Sale->setText(cmbeTax->text());
    cbKulTax_Sale->setChecked(v("VAT_TYPE").toInt() == 1);
    eBruttoAr->SetValue(v("PLANNED_PRICE_BR").toDouble());
    // Kept outside the edits because this page does not show it; ArSzamitas compares the sale
    // price with it.
    gl_min_sale_price = v("PLANNED_PRICE_MINIMAL_BR").toDouble();
    e_brutto_finansz->SetValue(v("FINANCED_PRICE_BR").toDouble());
    ceFINANCED_PRICE_BR_FOR_DEPOSIT->SetValue(e_brutto_finansz->Value());
    e_leas_v_nem->setText(v("FINANCED_CONTRACT_NUMBER").toString());
    m_FINANCED_MEMO->setPlainText(v("FINANCED_MEMO").toString());
    CONTRACT_MEMO->setPlainText(v("CONTRACT_MEMO").toString());
    // PURCHASE_TYPE 1 selects id 0, consigned, and 2 selects id 1, purchased. Another value finds
    // no button and changes nothing.
    if (QAbstractButton *kind = eRGBeszerTipe->button(v("PURCHASE_TYPE").toInt() - 1))
        kind->setChecked(true);
    // The contract price and the discount show as whole numbers, a half to the even one.
    using qiro::vehiclesales::UcarWhole;
    usaSet(eBrEngSzazalek, UcarWhole(Decimal::FromVariant(v("DISCOUNT_PERCENTAGE_DEALER"))));
    // Set after the percentage on purpose. Each of the two edits recalculates the other when it
    // changes, so the one set last keeps its stored value; here that is the amount.
    usaSet(eBrEngedmeny, UcarWhole(Decimal::FromVariant(v("DISCOUNT_PRICE_DEALER_BR"))));
    usaSet(eBrEladasiAr, UcarWhole(Decimal::FromVariant(v("CONTRACT_PRICE_BR"))));
    usaSetDate(gTeljesites, v("EXPECTED_RELEASE"));
    dblcmbExportType->setCurrentIndex(dblcmbExportType->findData(v("EXPORT_TYPE").toInt()));
    // The deposit to pay now is an entry for the next deposit invoice and starts from 0 on each
    // load. What has been invoiced so far is asked for separately below.
    ceDEPOSIT_PRICE_BR->SetValue(0);
    ceDEPOSIT_FULL_PRICE_BR->SetValue(GetVhcDepositPriceFull(v("OWN_ORDER_NUMBER").toString(),
                                                             ceCustomer->CustomValue().toInt(),
                                                             ceCustomerFinance->CustomValue().toInt(), 0));
    QString contract = v("CONTRACT_NUMBER").toString();
    // A contract without a date shows its number alone; with one, the label reads as the number, a
    // comma and the date in ISO form.
    if (!v("CONTRACT_DATE").isNull())
        contract += QStringLiteral(", ") + v("CONTRACT_DATE").toDateTime().date().toString(Qt::ISODate);
    gLabelVegszerz->setText(contract);
    ceSALESMAN_USR->setText(v("SALESMAN_USR_NAME").toString());
    ceSALESMAN_USR->SetCustomValue(v("SALESMAN_USR_ID").toInt());
    // These marks are stored as text: an empty or null value means not set, and anything else
    // means set.
    cbSTOCK_ELIMINATION_INDICATOR->setChecked(!v("STOCK_ELIMINATION_INDICATOR").toString().isEmpty());
    cbASSET_FLG->setChecked(!v("ASSET_FLG").toString().isEmpty());
    chk_vehicle_leasing_own_managed->setChecked(!v("VEHICLE_LEASING_OWN_MANAGED").toString().isEmpty());
    gl_project_guid = v("PROJECTGUID").toString();
    e_project->setText(gl_project_guid.isEmpty() ? QString() : TNeighbourServices::GetProjectName(gl_project_guid));
    ceACTION_SOURCE->setText(v("ACTION_SOURCE_NAME").toString());
    ceACTION_SOURCE->SetCustomValue(v("ACTION_SOURCE_ID").toInt());
    usaSetDate(aAtadas, v("RELEASE_DATE"));
    // Runs once the planned price, sale price, discount, deposits and minimum are in place,
    // because it takes them from the edits and gl_min_sale_price. gl_loading is still set, so
    // opening a card shows no minimum-price message.
    ArSzamitas();
    fillmodestr();
    SearchCriteriaText.clear();
    ShowBasicDataHeader(false);
    // Comes after the edits are filled, since SaleDataMissing looks at them and not at the record.
    set_szerzodes_buttons_status();
    // Null counts as 10: not rounded.
    const QVariantMap rounding = RegisterQueryRows(
                                     QStringLiteral("select nvl(gk_round_type, 10) round_type from ucar_basic_datas "
                                                    "where basic_data_id = :pid"),
                                     {{QStringLiteral("pid"), v("BASIC_DATA_ID").toString()}})
                                     .value(0);
    // Type 0 ticks the box; 10, whether stored or put in for null, leaves it clear. setChecked
    // sends no clicked signal, so showing the type does not write it back.
    Chbkerekit->setChecked(rounding.value(QStringLiteral("ROUND_TYPE")).toInt() == 0);
}

// gl_discount_driver tells which discount edit leads: 0 none, 3 the percentage, 4 the amount. A
// typed percentage sets 3. Setting eBrEngedmeny below then fires that edit's handler, which finds
// 3, resets the driver to 0 and returns, so the typed percentage is not replaced by one calculated
// back from the amount. The next keystroke starts from 0 again.
void TfrmUcar::eBrEngSzazalekChange()
{
    if (gl_discount_driver != 0 && gl_discount_driver != 3) {
        gl_discount_driver = 0;
        return;
    }
    gl_discount_driver = 3;
    const qiro::vehiclesales::TUcarDiscount d =
        qiro::vehiclesales::UcarDiscountFromPercent(usaValue(eBruttoarToEng), usaValue(eBrEngSzazalek));
    usaSet(eEngedmenyesAr, d.discounted);
    usaSet(eBrEngedmeny, d.amount);
    if (!gl_loading)
        set_gl_modestr(27);
}

// The counterpart of eBrEngSzazalekChange, with 4 as its driver value. It does not set
// eEngedmenyesAr; the discounted price follows when the edit is left and ArSzamitas runs.
void TfrmUcar::eBrEngedmenyChange()
{
    if (gl_discount_driver != 0 && gl_discount_driver != 4) {
        gl_discount_driver = 0;
        return;
    }
    gl_discount_driver = 4;
    // The calculation may return no percentage, and the edit then keeps the one it shows.
    if (const auto percent = qiro::vehiclesales::UcarDiscountPercent(usaValue(eBruttoarToEng), usaValue(eBrEngedmeny)))
        usaSet(eBrEngSzazalek, *percent);
    if (!gl_loading)
        set_gl_modestr(26);
}

// Collects the amounts from the edits, has UcarSalePriceCalc work them out together and writes the
// results back. It sets neither the discount edits nor the deposit to pay, so
// ceDEPOSIT_PRICE_BRChange can call it without starting a loop.
void TfrmUcar::ArSzamitas()
{
    qiro::vehiclesales::TUcarSalePrices in;
    in.status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    in.planned = usaValue(eBruttoAr);
    in.sale = usaValue(eBrEladasiAr);
    in.discount = usaValue(eBrEngedmeny);
    in.deposit = usaValue(ceDEPOSIT_PRICE_BR);
    in.depositsSoFar = usaValue(ceDEPOSIT_FULL_PRICE_BR);
    in.minimum = Decimal::FromDouble(gl_min_sale_price);
    const qiro::vehiclesales::TUcarSalePricesResult r = qiro::vehiclesales::UcarSalePriceCalc(in);
    // The discount edits do not answer the program's own setting of the base.
    const int driver = gl_discount_driver;
    gl_discount_driver = -1;
    // The former value is kept and put back, not simply false, because Show_Page_Sale calls this
    // in the middle of loading. While the flag is set, writing the sale price does not record mark
    // 29.
    const bool loading = gl_loading;
    gl_loading = true;
    usaSet(eBruttoAr, r.planned);
    usaSet(eBrEladasiAr, r.sale);
    usaSet(ceMaradvany_BR, r.remainder);
    usaSet(eBruttoarToEng, r.base);
    usaSet(eEngedmenyesAr, r.discounted);
    gl_loading = loading;
    gl_discount_driver = driver;
    // Tested after the flag is back at its former value, so the message comes for a price the user
    // entered and not while a card is opening. It informs and does not refuse the price.
    if (r.belowMinimum && !gl_loading)
        AppMessageDlg(GetLangText(1008276, QString()), mtInformation, mbOK);
}

// Runs at each change of the deposit. The remainder is refreshed at once, and the buttons are
// judged again because whether the deposit is 0 is one of the facts behind the deposit invoice
// command.
void TfrmUcar::ceDEPOSIT_PRICE_BRChange()
{
    if (!gl_loading)
        set_gl_modestr(36);
    usaSet(ceMaradvany_BR, qiro::vehiclesales::UcarRemainder(usaValue(eBrEladasiAr), usaValue(ceDEPOSIT_PRICE_BR),
                                                             usaValue(ceDEPOSIT_FULL_PRICE_BR)));
    set_szerzodes_buttons_status();
    ArSzamitas();
}

// Keeps the read-only copy in the deposit box equal to the financed amount, also while the page is
// loading; the flag holds back the change mark alone.
void TfrmUcar::e_brutto_finanszChange()
{
    ceFINANCED_PRICE_BR_FOR_DEPOSIT->SetValue(e_brutto_finansz->Value());
    if (!gl_loading)
        set_gl_modestr(12);
}

// Mode 0 is a sale without a financier, and modes 1 to 3 have one. The method first removes
// partner data that no longer fits the mode, then opens or locks the edits that depend on it.
void TfrmUcar::eFinanszirozasmodClick()
{
    const int mode = eFinanszirozasmod->checkedId();
    if (mode == 0) {
        ceCustomerFinance->clear();
        ceCustomerFinance->SetCustomValue(0);
    }
    // Also catches a financier name without a key behind it: the name, its memo and the contact
    // are all emptied, whatever the mode.
    if (ceCustomerFinance->CustomValue().toInt() == 0) {
        ceCustomerFinance->clear();
        mCustomerFinance->clear();
        ceCustomerFinance_contact->clear();
        ceCustomerFinance_contact->SetCustomValue(0);
    }
    const bool financed = mode >= 1 && mode <= 3;
    SoftEnableControl(financed, ceCustomerFinance);
    SoftEnableControl(financed && ceCustomerFinance->CustomValue().toInt() > 0, ceCustomerFinance_contact);
    // The mark that the customer arranges the leasing goes with mode 1. It is taken off before its
    // box is locked below, so that it does not stay ticked where the user cannot reach it.
    if (chk_vehicle_leasing_own_managed->isChecked() && (mode == 0 || mode == 2 || mode == 3))
        chk_vehicle_leasing_own_managed->setChecked(false);
    // Has to come before the settings below: it opens and locks whole groups of controls and would
    // overwrite them.
    set_szerzodes_buttons_status();
    SoftEnableChildren(ceCustomerFinance->CustomValue().toInt() > 0, p_sale_finance);
    QAbstractButton *first = eFinanszirozasmod->button(0);
    // The first mode button stands for the whole group. When the modes are locked, as they are
    // above status 3, the leasing box must stay locked even if mode 1 is selected.
    const bool groupEnabled = first && first->isEnabled() && !first->property("SoftDisabled").toBool();
    SoftEnableControl(groupEnabled && mode == 1, chk_vehicle_leasing_own_managed);
    if (!gl_loading)
        set_gl_modestr(16);
}

// Writes the type straight to the vehicle's order and not through SaveUsedVehicleCard, so it needs
// no change mark and is not held until the next save. The number comes from one system parameter
// for a ticked box and another for a clear one. A disabled box writes nothing.
void TfrmUcar::WriteUcarRoundType()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !Chbkerekit->isEnabled())
        return;
    const int type = dm->GetSysParamInt(Chbkerekit->isChecked() ? QStringLiteral("invoice_round_gk_cus")
                                                                : QStringLiteral("invoice_round_gk_dealer"));
    UpdateVehicleOrderField(RecordValue(QStringLiteral("BASIC_DATA_ID")).toString(), QStringLiteral("gk_round_type"),
                            type, ftInteger);
}

void TfrmUcar::ChbkerekitxClick()
{
    WriteUcarRoundType();
}

// Proposes the rounding when the buyer edit is left. It does nothing while loading, while the box
// is locked or without a chosen buyer, so a type already settled is left alone in those cases.
void TfrmUcar::ApplyDealerRounding()
{
    if (gl_loading || !Chbkerekit->isEnabled() || ceCustomer->CustomValue().toInt() <= 0)
        return;
    // A dealer buyer's invoices are not rounded.
    const QVariantMap row = RegisterQueryRows(QStringLiteral("select count(*) n from custype_link l, custype t "
                                                             "where l.cus_id = :pcus_id and t.custype_id = "
                                                             "l.custype_id and t.dealer_flag is not null and "
                                                             "l.deleted is null"),
                                              {{QStringLiteral("pcus_id"), ceCustomer->CustomValue().toInt()}})
                                .value(0);
    // One dealer type that is not deleted is enough: N = 0 turns rounding on, and N = 1 or more
    // turns it off.
    const bool round = row.value(QStringLiteral("N")).toInt() == 0;
    if (Chbkerekit->isChecked() == round)
        return;
    // setChecked does not send clicked, so the type has to be written here. The test above spares
    // the write when the box already fits the buyer.
    Chbkerekit->setChecked(round);
    WriteUcarRoundType();
}

// Follows the user's change of the margin-VAT box: the margin code is shown on both pages, empty
// codes are filled from the vehicle class's defaults, and the sale page's copies are brought up to
// date.
void TfrmUcar::cbKulTaxClick()
{
    if (gl_loading)
        return;
    set_gl_modestr(31);
    // Stays empty when the box is cleared, so the two setText calls below also serve to erase the
    // code shown.
    QString margin;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && cbKulTax->isChecked())
        dm->GetLingualText(QStringLiteral("TAXCODE"), dm->GetSysParamInt(QStringLiteral("default_margin_vat_code")), 0,
                           QString(), false, margin);
    ebKulTax->setText(margin);
    ebKulTax_Sale->setText(margin);
    // Defaults fill gaps: a statistical number that has both key and text is kept. The VAT code
    // below follows the same rule, and each has its own mark because either may be filled without
    // the other.
    if (dm && dm->GetSysParamFlag(QStringLiteral("use_KSH")) &&
        (cmbeKSH->CustomValue().toInt() == 0 || cmbeKSH->text().isEmpty()) && gl_default_tax.kshId > 0) {
        cmbeKSH->setText(gl_default_tax.kshName);
        cmbeKSH->SetCustomValue(gl_default_tax.kshId);
        set_gl_modestr(30);
    }
    if ((cmbeTax->CustomValue().toInt() == 0 || cmbeTax->text().isEmpty()) && gl_default_tax.taxId > 0) {
        cmbeTax->setText(gl_default_tax.taxName);
        cmbeTax->SetCustomValue(gl_default_tax.taxId);
        set_gl_modestr(32);
    }
    // Copied after the defaults are in, so the sale page shows what was just filled in.
    cmbeKSH_Sale->setText(cmbeKSH->text());
    cmbeTax_Sale->setText(cmbeTax->text());
    cbKulTax_Sale->setChecked(cbKulTax->isChecked());
    UpdatePurchaseVoucherButton();
}

// Works on copies of the project, so a cancelled selection leaves the card's project and its mark
// untouched.
void TfrmUcar::b_prjselClick()
{
    QString guid = gl_project_guid, name;
    if (!TNeighbourServices::SelectProject(this, 0, guid, name))
        return;
    gl_project_guid = guid;
    e_project->setText(name);
    set_gl_modestr(25);
}

// Tells whether anything a contract needs is absent: the buyer, the payment mode, the completion
// date or the price. The buyer needs both text and key, since a typed name without a key is no
// partner. A financier is asked for unless the mode is 0, and a mode below 0 means that none is
// selected.
bool TfrmUcar::SaleDataMissing() const
{
    const int mode = eFinanszirozasmod->checkedId();
    return ceCustomer->text().isEmpty() || ceCustomer->CustomValue().toInt() == 0 || mode < 0 ||
           (mode != 0 && ceCustomerFinance->text().isEmpty()) || gTeljesites->Date() == NoDate ||
           eBrEladasiAr->Value() == 0;
}

// Works by opening everything the edit right allows and then locking in steps, so the order of the
// blocks is the rule: a later block overrides an earlier one. Because it begins by opening the
// page, it can be called after any change without a lock from an earlier state staying behind.
void TfrmUcar::set_szerzodes_buttons_status()
{
    SoftEnableChildren(gl_edit_right, p_sale_contract);
    // The rules read the record, and some callers may come here while its query is closed.
    if (!qryData->Active())
        OpenUcarRecordQuery();
    // The sale page's controls come back for each record; the rules below take them again.
    PageShow->setEnabled(true);
    PageSale->setEnabled(true);
    SoftEnableChildren(gl_edit_right, PageSale);
    // The planned and minimum prices sit under a right of their own. They become read-only rather
    // than disabled, so they can still be read.
    const bool sellPrice = HasRight(QLatin1String("ucar_func_edit_sell_price"), false);
    aTervBrAr->setReadOnly(!sellPrice);
    aTervMinAr->setReadOnly(!sellPrice);
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    const int status = v("CUSTOMER_STATUS").toInt();
    qiro::vehiclesales::TUcarContractState state;
    state.status = status;
    state.marginVat = v("VAT_TYPE").toInt() == 1;
    state.marginInvoices = v("INVCOUNT").toInt();
    // Consignment is recognised by a display text: VSTATUS has to match text 1008330 as
    // GetLangText returns it, so both must be in the same language.
    state.consignmentKind = v("VSTATUS").toString() == GetLangText(1008330, QStringLiteral("Bizományos"));
    state.saleDataMissing = SaleDataMissing();
    state.depositZero = ceDEPOSIT_PRICE_BR->Value() == 0;
    const qiro::vehiclesales::TUcarContractCommands c = qiro::vehiclesales::UcarContractCommands(state);
    // Each command comes back as an optional. An empty one means that the rules say nothing about
    // that button at this status, and its state from the opening step stays.
    if (c.contract)
        eBtnSzerzodes->setEnabled(*c.contract);
    if (c.deposit)
        eBtnEloszamla->setEnabled(*c.deposit);
    if (c.finalInvoice)
        eBtnVegszamla->setEnabled(*c.finalInvoice);
    if (c.contractDeletion)
        btn_delete_contract->setEnabled(*c.contractDeletion);
    Chbkerekit->setEnabled(c.rounding);
    SoftEnableChildren(ceCustomerFinance->CustomValue().toInt() > 0, p_sale_finance);
    const int mode = eFinanszirozasmod->checkedId();
    const bool customerKey = ceCustomer->CustomValue().toInt() > 0;
    const bool financierKey = ceCustomerFinance->CustomValue().toInt() > 0;
    // This lock and the block after it work as a pair. At status 2 the partners are locked here
    // and the buyer is opened again below. At status 3 the buyer stays locked, but a financier can
    // still be set when the mode is above 0. From status 4 on all of them stay locked.
    if (status >= 2) {
        SoftEnableChildren(false, grpbExportType);
        for (QWidget *w : std::initializer_list<QWidget *>{ceCustomer, ceCustomer_contact, ceCustomerFinance,
                                                          ceCustomerFinance_contact})
            SoftEnableControl(false, w);
    }
    if (status >= 4) {
        SoftEnableControl(false, chk_vehicle_leasing_own_managed);
    } else {
        if (status < 3) {
            SoftEnableControl(true, ceCustomer);
            SoftEnableChildren(true, grpbExportType);
            SoftEnableControl(customerKey, ceCustomer_contact);
        }
        SoftEnableControl(mode > 0, ceCustomerFinance);
        SoftEnableControl(mode > 0 && financierKey, ceCustomerFinance_contact);
        SoftEnableControl(mode == 1, chk_vehicle_leasing_own_managed);
    }
    if (status > 3)
        for (QWidget *w : std::initializer_list<QWidget *>{gbPartner, GrpB_Foglalo, p_sale_finance})
            SoftEnableChildren(false, w);
    if (status > 3)
        for (QAbstractButton *b : eFinanszirozasmod->buttons())
            SoftEnableControl(false, b);
    // From the contract on the discount is closed. Status 2 is not in the range, so there it can
    // still be changed.
    if (status >= 3 && status <= 6)
        SoftEnableChildren(false, p_sale_discount);
    // The broadest lock comes after the finer settings, so nothing opened above survives it:
    // handed over, closed or cancelled vehicles, cards in site mode 2, 3 or 4, and users without
    // the edit right.
    if (status == 5 || status == 6 || status == 99 || gl_site_mode == u'2' || gl_site_mode == u'3' ||
        gl_site_mode == u'4' || !gl_edit_right)
        SoftEnableChildren(false, PageSale);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ownSite = gl_site_mode == u'0' || gl_site_mode == u'1';
    // Two ways lead to editing the status by hand: the edit right together with the system
    // parameter, or the support role, which needs neither. Both require site mode 0 or 1 and a
    // status other than 6.
    const bool statusEditable =
        status != 6 && ownSite &&
        ((gl_edit_right && dm && dm->GetSysParamFlag(QStringLiteral("ucar_cus_stat_man_edit_enabled"))) ||
         (dm && dm->HasSupportLevel1Role(false)));
    aVevoiStatus->setEnabled(statusEditable);
    // Vouchers can be made at statuses such as 1 to 5, but not at 0, at the closed status 6 or at
    // 99.
    const bool vouchers = status != 0 && status != 6 && status != 99;
    Btn_Into_Inventory->setEnabled(vouchers);
    Btn_Into_exp->setEnabled(vouchers);
    btnClosing->setText(status == 6 ? usaText(2204668, "Visszanyitás") : usaText(2204667, "Lezárás"));
    btn_release_certificate->setText(status == 5 ? usaText(2204704, "Átadás-átvételi jkv. törlés")
                                                 : usaText(2204703, "Átadás-átvételi jkv. készítése"));
    // Set after the page lock above, because at status 5 the page is closed while this button must
    // still be able to take the certificate back.
    btn_release_certificate->setEnabled(gl_edit_right && (gl_site_mode == u'0' || gl_site_mode == u'1'));
    // Goes last, since it decides by the lock state that the partner edits have just been given.
    UpdatePartnerCardButtons();
}

// The checks shared by the contract, deposit and final invoice commands. Plain refusals come
// first, and the VAT check, which may put a question to the user, is reached only when nothing
// else stands in the way.
bool TfrmUcar::CheckSaleCommands()
{
    if (!CheckDealCardNotDeleted(RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(),
                                 !RecordValue(QStringLiteral("DELETED")).toString().isEmpty()))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // A vehicle taken out of stock cannot be sold, unless the installation uses internal vouchers
    // for its inventory.
    if (cbSTOCK_ELIMINATION_INDICATOR->isChecked() && dm &&
        !dm->GetSysParamFlag(QStringLiteral("use_car_inventory_internal_voucher"))) {
        AppMessageDlg(usaText(2205971, "Készletről kivezett jármű! Nem értékesíthető!"), mtWarning, mbOK);
        return false;
    }
    return ConfirmVatCodeValid();
}

bool TfrmUcar::CheckSalePrice()
{
    if (eBrEladasiAr->Value() != 0)
        return true;
    // The message names the field by its caption; the & that marks a keyboard shortcut is taken
    // out first.
    AppMessageDlg(FormatB(usaText(2205198, "%s kötelező!"), {lbEladasiAr->text().remove(u'&')}), mtWarning, mbOK);
    return false;
}

// Fills in the logged-in user unless a salesman with both name and key is there, so a name typed
// without a key is replaced.
void TfrmUcar::DefaultSalesmanToLoggedInUser()
{
    if (!ceSALESMAN_USR->text().isEmpty() && ceSALESMAN_USR->CustomValue().toInt() != 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    QString name;
    const int user = dm->LoggedUserData().id;
    dm->GetUserNameById(user, dm->LoggedUserData().username, name);
    const bool loading = gl_loading;
    // With the flag set, filling the edit is not taken for a user's change; its former value is
    // restored afterwards.
    gl_loading = true;
    ceSALESMAN_USR->setText(name);
    ceSALESMAN_USR->SetCustomValue(user);
    gl_loading = loading;
}

// The steps depend on each other: the checks, the salesman, the save, a reload of the page and
// then the contract. If the save fails nothing is contracted, so the procedure works on a card
// that has been stored.
void TfrmUcar::eBtnSzerzodesxClick()
{
    if (!CheckSaleCommands() || !CheckSalePrice())
        return;
    DefaultSalesmanToLoggedInUser();
    // Marks set by hand, as the values may have been filled without a user edit. Mark 29 is the
    // one that a change of eBrEladasiAr records.
    set_gl_modestr(46);
    set_gl_modestr(29);
    if (!SaveUsedVehicleCard(false))
        return;
    Show_Page_Sale();
    Make_Ucar_szerz();
}

// Asks for the date, has the server make the contract, prints it if wanted and takes it back if
// printing fails or the buyer has not signed. Without a chosen buyer it ends at once.
void TfrmUcar::Make_Ucar_szerz()
{
    if (ceCustomer->text().isEmpty() || ceCustomer->CustomValue().toInt() == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    QDate date = dm->GetServerDateTime().date();
    // Cancelling the date leaves before the procedure is called, so no contract or number exists
    // yet.
    if (!AskGoToDate(this, date, usaText(2204463, "Szerződés dátuma")))
        return;
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    QString number;
    bool made = false;
    QVariantMap answer;
    // A refusal is shown; the card is reopened, with no contract to print.
    if (RunUcarProc(QStringLiteral("MAKE_UCAR_CONTRACT"),
                    {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                     {QStringLiteral("pCONTRACTDATE"), QDateTime(date, QTime(0, 0))},
                     {QStringLiteral("pCUSTOMER_STATUS"), 3},
                     {QStringLiteral("ptransaction_user_name"), dm->LoggedUserData().username}},
                    {QStringLiteral("wCONTRACTNUMBER")}, &answer)) {
        // A call that succeeds but returns no number is treated as no contract, so printing is
        // skipped in that case too.
        number = answer.value(QStringLiteral("wCONTRACTNUMBER")).toString();
        made = !number.isEmpty();
    }
    // Read again before printing, because GenerateUcarContractDocument takes the card's key from
    // the record.
    OpenUcarRecordQuery();
    // A refused contract gets no document, no question and no deletion.
    if (made && cbGenerateDotContract->isChecked()) {
        // Without a word processor the contract stays and just the printing is skipped. When the
        // document fails, GenerateUcarContractDocument has already deleted the contract, and the
        // && then keeps the question about signing from being asked.
        if (!DotWordProcessorInstalled()) {
            AppMessageDlg(usaText(1008150, "Word nincs telepítve. Nyomtatás nem lehetséges."), mtWarning, mbOK);
        } else if (GenerateUcarContractDocument(number) &&
                   AppMessageDlg(usaText(1008616, "Aláírták a szerződést?"), mtConfirmation, mbYes | mbNo) == mrNo) {
            // An unsigned contract is taken back at once; false leaves the partners on the card,
            // so that it can be tried again.
            DeleteUcarContract(basicDataId, false);
        }
    }
    Show_Page_Sale();
    // Both tabs are hidden after the reload, here and after a final invoice or a change of the
    // hand-over certificate.
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarSendToSite), false);
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarRequest), false);
}

// Prints the contract and cleans up after itself. On failure the contract is deleted with the
// partners kept, so no number stays without its document, and false tells the caller to stop.
bool TfrmUcar::GenerateUcarContractDocument(const QString &contractNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // The template follows the purchase kind: id 0, consigned, has its own contract, and any other
    // state of the group gets the purchased one.
    const QString code =
        eRGBeszerTipe->checkedId() == 0 ? QStringLiteral("ucar_contract_consignation") : QStringLiteral("ucar_contract");
    const int kind = dm && dm->GetSysParamFlag(QStringLiteral("ucar_dot_sheet_contract")) ? 1 : 0;
    if (GenerateDotDocument(basicDataId, contractNumber, code, QString(), kind))
        return true;
    DeleteUcarContract(basicDataId, false);
    AppMessageDlg(usaText(1008628, "Sikertelen végszerződés generálás."), mtWarning, mbOK);
    return false;
}

// Saves the card before the invoice window opens, as that window is given just the order number
// and the amount. No contract price is asked for here, unlike the other two commands.
void TfrmUcar::eBtnElolegClick()
{
    if (!CheckSaleCommands())
        return;
    DefaultSalesmanToLoggedInUser();
    if (!SaveUsedVehicleCard(false))
        return;
    const QString order = RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    TVehicleSalesServices::OpenUcarDepositInvoice(this, order, ceDEPOSIT_PRICE_BR->Value());
    // Asked again after the window closes, because this method gets no result that would tell
    // whether an invoice was made.
    ceDEPOSIT_FULL_PRICE_BR->SetValue(GetVhcDepositPriceFull(order, ceCustomer->CustomValue().toInt(),
                                                             ceCustomerFinance->CustomValue().toInt(), 0));
    // Once deposits have been invoiced, the entry goes back to 0, so that the same money does not
    // stand both as paid and as still to pay when the remainder is calculated.
    if (ceDEPOSIT_FULL_PRICE_BR->Value() > 0)
        ceDEPOSIT_PRICE_BR->SetValue(0);
}

// Makes the final invoice. A purchased vehicle is invoiced itself to the buyer's side, while for a
// consigned one the dealer invoices its commission to the seller. The permission is asked from the
// server before anything is saved.
void TfrmUcar::eBtnVegszamlaClick()
{
    if (!CheckSaleCommands() || !CheckSalePrice())
        return;
    DefaultSalesmanToLoggedInUser();
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // The server says whether a final invoice may be made (bit 8: not).
    const int mode = RunRegisterProc(QStringLiteral("UCAR_CAN_MODE"), {{QStringLiteral("pbasic_data_id"), basicDataId}},
                                     {QStringLiteral("Result")})
                         .value(QStringLiteral("Result"))
                         .toInt();
    // Only bit 8 is looked at: a result of 12 (8 + 4) refuses, while 4 lets the invoice go on.
    if (mode & 8) {
        AppMessageDlg(usaText(2204163, "A gépkocsihoz végszámla nem készíthető."), mtWarning, mbOK);
        return;
    }
    set_gl_modestr(1007);
    if (!SaveUsedVehicleCard(false))
        return;
    const QString order = RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    // Id 0 is consigned. The workform check belongs to the sale of the vehicle, so the commission
    // invoice is made without it.
    if (eRGBeszerTipe->checkedId() != 0) {
        TOpenWorkformsCheck check;
        check.owner = this;
        check.origin = 2;
        check.operation = 1;
        check.ownOrderNumber = order;
        check.vehicleGuid = RecordValue(QStringLiteral("CAR_GUID")).toString();
        if (!TVehicleSalesServices::CheckOpenWorkforms(check))
            return;
        // The rounding box is handed over as it stands, since the invoice is made in another
        // window.
        TVehicleSalesServices::OpenUcarFinalInvoice(this, order, Chbkerekit->isChecked());
    } else {
        CreateConsignCommissionInvoice();
    }
    Show_Page_Sale();
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarSendToSite), false);
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarRequest), false);
}

// Builds a temporary voucher, one head with one item, for the commission due from the seller and
// opens it in the invoice window. The right, seller, booking code, prefix and VAT code are all
// checked before the head is written, so a missing setting leaves no voucher behind.
void TfrmUcar::CreateConsignCommissionInvoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    const auto v = [this](const char *field) { return RecordValue(QLatin1String(field)); };
    const int seller = v("SELLER_ID").toInt();
    if (seller == 0) {
        AppMessageDlg(usaText(2204305, "Nincs beállítva a gépkocsi eladója!"), mtWarning, mbOK);
        return;
    }
    const int bookId = dm->GetSysParamInt(QStringLiteral("ucar_consig_bookingcode"));
    if (bookId == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("ucar_consig_bookingcode"));
        return;
    }
    const QString prefix = dm->GetSysParamStr(QStringLiteral("ucar_consig_prefix"));
    if (prefix.isEmpty()) {
        dm->ShowSysParamNotSet(QStringLiteral("ucar_consig_prefix"));
        return;
    }
    // The EXISTS condition drops a default payment type that is no longer in the list. The result
    // is then 0, meaning that none is proposed.
    const int paytype = RegisterQueryRow(QStringLiteral("select c.def_paytype_id from customer c where c.cus_id = "
                                                        ":pcus_id and exists (select 1 from paytype p where "
                                                        "p.paytype_id = c.def_paytype_id)"),
                                         {{QStringLiteral("pcus_id"), seller}})
                            .value(QStringLiteral("DEF_PAYTYPE_ID"))
                            .toInt();
    const QVariantMap booking =
        RegisterQueryRow(QStringLiteral("select paramsname('INV_BOOKING_CODES', NULL, book_id) book_desc, "
                                        "get_tax_value_from_id(DEF_TAX_ID) tax_value, DEF_TAX_ID tax_id, def_ksh ksh_id "
                                        "from inv_booking_codes where book_id = :pbook_id"),
                         {{QStringLiteral("pbook_id"), bookId}});
    const QString description = booking.value(QStringLiteral("BOOK_DESC")).toString();
    const int taxId = booking.value(QStringLiteral("TAX_ID")).toInt();
    // The booking code supplies the VAT rate and the statistical number. Without its VAT code the
    // gross commission could not be split, so the user is told which code to complete.
    if (taxId == 0) {
        AppMessageDlg(FormatB(usaText(4000051, "Kérem állítsa be a(z) \"%s\" jogcím ÁFA kódját!"), {description}),
                      mtWarning, mbOK);
        return;
    }
    // The commission rounded as the home currency rounds, the fixed part added as it is.
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    const auto round = [decimals](Decimal value) {
        return Decimal::FromDouble(Tdata_mod::RoundDecimals(decimals, value.ToDouble()));
    };
    const Decimal taxRate = Decimal::FromVariant(booking.value(QStringLiteral("TAX_VALUE")));
    // With a price of 1,000,000, a commission of 5 % and a fixed part of 20,000, the rounded
    // 50,000 and the fixed part give 70,000 gross.
    const Decimal gross = round(Decimal::FromVariant(v("CONTRACT_PRICE_BR")) *
                                Decimal::FromVariant(v("CONSIGN_COMMISSION_PERCENTAGE")) / Decimal::FromString(u"100")) +
                          Decimal::FromVariant(v("CONSIGN_FIX_PRICE_BR"));
    // Net is calculated out of the gross amount. At 27 % and no decimals, 70,000 / 1.27 gives
    // 55,118.
    const Decimal net = round(gross / (taxRate / Decimal::FromString(u"100") + Decimal::FromString(u"1")));
    // Taken as the difference and not as a rounded percentage, so net and VAT add up to the gross
    // exactly: 70,000 - 55,118 = 14,882.
    const Decimal vat = gross - net;
    const QString order = v("OWN_ORDER_NUMBER").toString();
    // The voucher is dated by the server's day, whatever this workstation's clock says.
    const QDateTime today = QDateTime(dm->GetServerDateTime().date(), QTime(0, 0));
    TMoveTempHead head;
    head.prefix = prefix;
    head.customer = seller;
    head.siteId = GetSessionSiteId().toInt();
    head.orderNo = order;
    head.paytypeId = paytype;
    head.currencyId = dm->DefaultCurrencyData().currency_id;
    // Deadline, VAT date, completion date and creation date are all the same day at midnight.
    head.deadline = head.vatDate = head.performDate = head.creDate = today;
    int headId = 0;
    // headId is filled in by this call; the item below and the invoice window refer to the voucher
    // by it.
    dm->WriteMoveTempHeadStd(headId, dm->LoggedUserData().id, head);
    TMoveTempItem item;
    item.itemNo = 1;
    item.arvId = bookId;
    item.description = description;
    item.quantity = 1;
    item.qMultiplayer = 1;
    // The voucher is in the home currency, so the amount and its currency counterpart are equal
    // here and in the value and VAT below. With quantity 1, price and value are the same too.
    item.price = item.currPrice = net.ToDouble();
    item.value = item.currNetto = net.ToDouble();
    item.taxId = taxId;
    item.taxRate = taxRate.ToDouble();
    item.taxValue = item.currVat = vat.ToDouble();
    item.kshId = booking.value(QStringLiteral("KSH_ID")).toInt();
    item.orderNo = item.serialNumber = order;
    int itemId = 0;
    try {
        dm->WriteMoveTempItemShort(itemId, headId, 7, item);
    } catch (...) {
        // A head without its item is no voucher: it goes before the error is told.
        dm->DeleteMoveTemp(headId, 0, 0, 0);
        // The error goes on to the caller after the clean-up, so the invoice window is not opened.
        throw;
    }
    int invoiceId = 0;
    ShowSellInvoice(this, headId, invoiceId, prefix, true, true, false, false, false, false, 0, false, false,
                    QString());
}

// Deletes the contract on the user's word. Deleted cards, missing rights, wrong statuses and the
// server's refusal are dealt with before the two questions, so the user is not asked about
// something that cannot be done.
void TfrmUcar::btn_delete_contractClick()
{
    if (!CheckDealCardNotDeleted(RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(),
                                 !RecordValue(QStringLiteral("DELETED")).toString().isEmpty()))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ucar_func_contract_delete")))
        return;
    const int status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    // Statuses 2 to 4 may lose their contract. At 5 the hand-over certificate has to be taken back
    // first, which returns the vehicle to 4 or 3.
    if (status < 2 || status > 4) {
        AppMessageDlg(usaText(2204162, "A szerződés ebben az állapotban nem törölhető."), mtWarning, mbOK);
        return;
    }
    const QString basicDataId = RecordValue(QStringLiteral("BASIC_DATA_ID")).toString();
    // The same server question and the same bit 8 as for the final invoice: a result with that bit
    // set also rules out the deletion.
    if (RunRegisterProc(QStringLiteral("UCAR_CAN_MODE"), {{QStringLiteral("pbasic_data_id"), basicDataId}},
                        {QStringLiteral("Result")})
            .value(QStringLiteral("Result"))
            .toInt() &
        8) {
        AppMessageDlg(usaText(2204163, "A gépkocsihoz végszámla nem készíthető."), mtWarning, mbOK);
        return;
    }
    if (AppMessageDlg(usaText(1008361, "Valóban törli a szerződést?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The contract goes either way; the answer decides whether the partners leave the card.
    const bool partners = AppMessageDlg(usaText(1008783, "Kívánja törölni a partnereket a kartonról?"),
                                        mtConfirmation, mbYes | mbNo) == mrYes;
    DeleteUcarContract(basicDataId, partners);
    ShowUsedVehicleRecord();
    Show_Page_Sale();
    // Set after Show_Page_Sale, which judges all the buttons again and would overwrite it.
    btn_delete_contract->setEnabled(false);
}

// Returns the key of the partner who gets the invoice and puts the name into the reference. The
// financier counts in mode 1 alone; in other modes, or without a chosen financier, it is the
// buyer, whose key may be 0.
int TfrmUcar::InvoicedPartner(QString &name) const
{
    // A leased vehicle is invoiced to its financier.
    if (ceCustomerFinance->CustomValue().toInt() > 0 && eFinanszirozasmod->checkedId() == 1) {
        name = ceCustomerFinance->text();
        return ceCustomerFinance->CustomValue().toInt();
    }
    name = ceCustomer->text();
    return ceCustomer->CustomValue().toInt();
}

// Compares the card's sale direction with the one usual for the invoiced partner and offers to
// change it. Nothing is asked when they agree, and an answer other than yes keeps the present
// direction.
void TfrmUcar::CheckSaleDirection()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    QString partnerName;
    const int partner = InvoicedPartner(partnerName);
    // Without a partner there is nothing to look up, and direction 1 is proposed.
    const int proposed = partner > 0 ? dm->GetDefaultExportType(partner) : 1;
    if (proposed == dblcmbExportType->currentData().toInt())
        return;
    QString proposedName;
    dm->GetLingualText(QStringLiteral("export_type"), proposed, 0, QString(), false, proposedName);
    const QString text = SaleDirectionQuestion(partnerName, dblcmbExportType->currentText(), proposedName);
    if (AppMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const int index = dblcmbExportType->findData(proposed);
    // findData gives -1 for a direction that the list does not hold, for example when the list
    // could not be loaded; the combo then stays as it is.
    if (index >= 0 && index != dblcmbExportType->currentIndex()) {
        dblcmbExportType->setCurrentIndex(index);
        // Called by hand, because setCurrentIndex does not send the activated signal that starts
        // the saving of a direction.
        dblcmbExportTypeKeyValueChanged();
    }
}

// Stores a newly chosen direction at once. The record still holds the old one, which serves both
// to see whether anything changed and to put the list back after a refusal.
void TfrmUcar::dblcmbExportTypeKeyValueChanged()
{
    if (gl_loading || dblcmbExportType->currentIndex() < 0)
        return;
    const int previous = RecordValue(QStringLiteral("EXPORT_TYPE")).toInt();
    // The list returns to the stored direction with gl_loading set, so that this is not handled as
    // another choice; the flag's former value is restored, not just cleared.
    const auto putBack = [this, previous] {
        const bool loading = std::exchange(gl_loading, true);
        dblcmbExportType->setCurrentIndex(dblcmbExportType->findData(previous));
        gl_loading = loading;
    };
    QString partnerName;
    const int partner = InvoicedPartner(partnerName);
    const int chosen = dblcmbExportType->currentData().toInt();
    if (chosen == previous)
        return;
    // The || makes this a sequence: the partner check, then saving the card, then the direction
    // itself. Each step runs only if the one before succeeded, and any failure puts the list back.
    if (!CheckSaleDirectionPartner(chosen, partner, partnerName) || !SaveUsedVehicleCard(false) ||
        !SetVhcExportType(2, chosen, RecordValue(QStringLiteral("FAJTA_STR")).toString(),
                          RecordValue(QStringLiteral("BASIC_DATA_ID")).toString())) {
        putBack();
        return;
    }
    Show_Page_Sale();
}

void TfrmUcar::UpdatePartnerCardButtons()
{
    // A locked partner edit offers its partner's card instead.
    const auto locked = [](TZComboEdit *e) { return !e->isEnabled() || e->isReadOnly(); };
    // A locked edit without a partner offers no button either, since there is no card to open.
    btnCustomer->setVisible(locked(ceCustomer) && ceCustomer->CustomValue().toInt() != 0);
    btnCustomer_contact->setVisible(locked(ceCustomer_contact) && ceCustomer_contact->CustomValue().toInt() != 0);
}

// Opens the buyer's card from a locked edit. The chooser can also return another partner, which is
// accepted up to status 1; above that the old buyer is put back and the user is told why.
void TfrmUcar::btnCustomerClick()
{
    int id = ceCustomer->CustomValue().toInt();
    if (id == 0)
        return;
    const int before = id;
    {
        // With the edit's signals blocked, filling in the name does not run the handlers that
        // clear the contact or record a change. The block ends with the braces, before anything
        // else is decided.
        const QSignalBlocker quiet(ceCustomer);
        ChooseCustomer(id, ceCustomer, mCustomer, ZSpb_cusevents, true, true);
    }
    const int status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    // Looking at the same buyer's card is fine at every status; a message comes only when the key
    // has really changed.
    if (id != before && status > 1) {
        AppMessageDlg(usaText(1008385, "Szerződött, foglalt, felfüggesztett gépkocsi vevője nem módodsítható!"),
                      mtWarning, mbOK);
        const bool loading = std::exchange(gl_loading, true);
        ceCustomer->SetCustomValue(before);
        DisplayCustomer(before, 0, ceCustomer, mCustomer, ZSpb_cusevents);
        // The contact comes from the record, so that buyer and contact again belong together as
        // stored.
        const int contact = RecordValue(QStringLiteral("CUSTOMER_CONTACT_ID")).toInt();
        ceCustomer_contact->SetCustomValue(contact);
        if (contact > 0)
            DisplayCustomer(contact, 0, ceCustomer_contact, technical_invisible_memo);
        else
            ceCustomer_contact->clear();
        gl_loading = loading;
        return;
    }
    ceCustomer->SetCustomValue(id);
    // From status 4 on the vehicle has been invoiced, so a change of direction is no longer
    // proposed.
    if (id != 0 && status < 4)
        CheckSaleDirection();
}

// Opens the contact's card in the same way, but without a status check: the key returned by a
// successful choice is taken over. Signals are blocked until the end of the method.
void TfrmUcar::btnCustomer_contactClick()
{
    int id = ceCustomer_contact->CustomValue().toInt();
    if (id == 0)
        return;
    const QSignalBlocker quiet(ceCustomer_contact);
    if (ChooseCustomer(id, ceCustomer_contact, technical_invisible_memo, nullptr, true, true))
        ceCustomer_contact->SetCustomValue(id);
}

// Keeps the purchase amounts consistent. With a purchase price of 1,000, a market price of 900
// gives an overvaluation of 100; that change calculates 1,000 - 100 = 900 for the market price,
// which is already there, and the chain stops.
void TfrmUcar::wirePurchaseRelations()
{
    // Each amount the user changes sets the ones that follow from it and the purchase
    // price; an amount set to the value it shows raises no change, so the chains end.
    const auto relation = [this](TZCurrencyEdit *changed, const std::function<void()> &dependents) {
        // The rule is copied into the handler, since the helper and its arguments are gone once
        // this method returns. While loading, stored amounts are left as they come and are not
        // derived from each other.
        connect(changed, &QLineEdit::textChanged, this, [this, dependents] {
            if (!gl_loading)
                dependents();
        });
    };
    const auto purchase = [this] { return usaValue(cuePURCHASE_PRICE); };
    relation(cueMARKET_PRICE, [this, purchase] {
        usaSet(cueOVERVALUATION_PRICE, purchase() - usaValue(cueMARKET_PRICE));
        usaSet(cueOTHER_OVERVALUATION_PRICE, usaValue(cueOTHER_PURCHASE_PRICE) - usaValue(cueMARKET_PRICE));
    });
    relation(cueOVERVALUATION_PRICE,
             [this, purchase] { usaSet(cueMARKET_PRICE, purchase() - usaValue(cueOVERVALUATION_PRICE)); });
    // Shared by credit and compensation, as both reduce what is paid: 1,000 less 300 compensation
    // and 200 credit leaves 500.
    const auto payment = [this, purchase] {
        usaSet(cuePAYMENT_PRICE, purchase() - usaValue(cueCOMPENSATION_PRICE) - usaValue(cueCREDIT_PRICE));
    };
    relation(cueCREDIT_PRICE, payment);
    relation(cueCOMPENSATION_PRICE, payment);
    // The reverse of the rule above, with the credit held fixed: a payment of 600 from 1,000 with
    // 200 credit brings the compensation to 200.
    relation(cuePAYMENT_PRICE, [this, purchase] {
        usaSet(cueCOMPENSATION_PRICE, purchase() - usaValue(cuePAYMENT_PRICE) - usaValue(cueCREDIT_PRICE));
    });
    // The other purchase price has two followers: 950 against a purchase price of 1,000 and a
    // market price of 900 gives a difference of 50 and an overvaluation of 50.
    relation(cueOTHER_PURCHASE_PRICE, [this, purchase] {
        usaSet(cueOTHER_PURCHASE_PRICE_DIFF, purchase() - usaValue(cueOTHER_PURCHASE_PRICE));
        usaSet(cueOTHER_OVERVALUATION_PRICE, usaValue(cueOTHER_PURCHASE_PRICE) - usaValue(cueMARKET_PRICE));
    });
    // The purchase price moves only the other difference.
    relation(cuePURCHASE_PRICE,
             [this, purchase] { usaSet(cueOTHER_PURCHASE_PRICE_DIFF, purchase() - usaValue(cueOTHER_PURCHASE_PRICE)); });
}

// Calculates the deposit from the sale price and the percentage, so 10 % of 3,000,000 gives
// 300,000. Setting the edit runs ceDEPOSIT_PRICE_BRChange, which refreshes the remainder and the
// buttons. A changed percentage alone does nothing until this button is pressed.
void TfrmUcar::btnCALC_DEPOSIT_PRICEClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    const Decimal deposit = usaValue(eBrEladasiAr) * usaValue(ceDEPOSIT_PRICE_PERCENT) / Decimal::FromString(u"100");
    ceDEPOSIT_PRICE_BR->SetValue(Tdata_mod::RoundDecimals(decimals, deposit.ToDouble()));
}

// Lets the user decide about a VAT code that is not valid on the server's day. It goes by the code
// in the record, not by the text in the edit, and returns true when there is no data module to
// check with.
bool TfrmUcar::ConfirmVatCodeValid()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    const int taxId = RecordValue(QStringLiteral("TAX_ID")).toInt();
    // A card without a VAT code has none to expire.
    if (taxId <= 0 || dm->CheckTaxCodeValidOnDate(taxId, false, false, dm->GetServerDateTime().date(), 0))
        return true;
    const QString text = FormatB(usaText(4000057, "A \"%s\" rendelési számú jármű kartonhoz rendelt \"%s\" "
                                                  "megnevezésű ÁFA nem érvényes.%bEnnek ellenére folytatja a "
                                                  "műveletet?"),
                                 {RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString(),
                                  RecordValue(QStringLiteral("TAX_NAME")).toString()});
    // Anything but an explicit no lets the command go on.
    return AppMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrNo;
}

// Makes the hand-over document and reports a failure itself, so the caller has just to stop. The
// contract number is left empty and a title is passed instead.
bool TfrmUcar::GenerateReleaseCertificate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The kind follows a system parameter of its own, separate from the one used for the sale
    // contract.
    const int kind = dm && dm->GetSysParamFlag(QStringLiteral("ucar_dot_sheet_release")) ? 1 : 0;
    if (GenerateDotDocument(RecordValue(QStringLiteral("BASIC_DATA_ID")).toString(), QString(),
                            QStringLiteral("ucar_release_certificate"),
                            usaText(2204265, "Átadás-átvételi jegyzőkőnyv"), kind))
        return true;
    AppMessageDlg(usaText(2204705, "Sablon generálás sikertelen."), mtWarning, mbOK);
    return false;
}

// One button for two directions: it makes the hand-over certificate and moves the vehicle to
// status 5, or takes the certificate back from status 5. The open-workform check comes first and
// applies to both.
void TfrmUcar::btn_release_certificateClick()
{
    TOpenWorkformsCheck check;
    check.owner = this;
    check.origin = 2;
    check.operation = 2;
    check.ownOrderNumber = RecordValue(QStringLiteral("OWN_ORDER_NUMBER")).toString();
    check.vehicleGuid = RecordValue(QStringLiteral("CAR_GUID")).toString();
    if (!TVehicleSalesServices::CheckOpenWorkforms(check))
        return;
    const int status = RecordValue(QStringLiteral("CUSTOMER_STATUS")).toInt();
    const bool consigned = eRGBeszerTipe->checkedId() == 0;
    // A purchased vehicle has to be invoiced, status 4, before it is handed over; 5 is let through
    // because from there the certificate is deleted.
    if (!consigned && status != 4 && status != 5) {
        AppMessageDlg(usaText(2204709, "Csak \"Számlázott\" állapotú gépkocsi esetén lehet Átadás-átvételi "
                                       "jegyzőkönyvet készíteni!"),
                      mtWarning, mbOK);
        return;
    }
    // A consigned vehicle may be handed over from the contract on, so the range is 3 to 5.
    if (consigned && (status < 3 || status > 5)) {
        AppMessageDlg(usaText(2205979, "Csak \"Szerződött\" állapotú gépkocsi esetén lehet Átadás-átvételi "
                                       "jegyzőkönyvet készíteni!"),
                      mtWarning, mbOK);
        return;
    }
    // Made: to 5; deleted: back to invoiced (purchased) or contracted (consigned).
    const bool make = status != 5;
    // A consigned vehicle at 3 goes to 5 and comes back to 3. A purchased one goes from 4 to 5 and
    // back to 4. A consigned vehicle that was at 4 also returns to 3.
    const int target = make ? 5 : (consigned ? 3 : 4);
    const QString question = make ? usaText(2204707, "Valóban elkészíti az Átadás-átvételi jegyzőkönyvet?")
                                  : usaText(2204708, "Valóban törli az Átadás-átvételi jegyzőkönyvet?");
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    if (make) {
        Tdata_mod *dm = Tdata_mod::Instance();
        QDate date = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
        // Cancelling the date ends the method before anything is saved.
        if (!AskGoToDate(this, date, usaText(2205284, "Átadás dátuma")))
            return;
        // The hand-over date is stored before the status moves.
        aAtadas->SetDate(qiro::ToDateTime(date));
        // Set explicitly, because a date equal to the one already shown changes no text and so
        // would record no mark.
        set_gl_modestr(20);
        if (!SaveUsedVehicleCard(true))
            return;
        // The record is read again before printing, so the document is requested for the card as
        // it was just saved.
        OpenUcarRecordQuery();
        if (cbGenerateDotReleaseCertificate->isChecked()) {
            // A missing word processor gives a warning and the hand-over still goes on. A failed
            // document ends it here: the date is stored, but the status has not moved.
            if (!DotWordProcessorInstalled())
                AppMessageDlg(usaText(1008150, "Word nincs telepítve. Nyomtatás nem lehetséges."), mtWarning, mbOK);
            else if (!GenerateReleaseCertificate())
                return;
        }
    }
    set_gl_modestr(1007);
    // The status is moved through the card's own status list and stored by the second save. The
    // list is searched by status number, not by position.
    const int index = aVevoiStatus->findData(target);
    if (index >= 0)
        aVevoiStatus->setCurrentIndex(index);
    if (!SaveUsedVehicleCard(true))
        return;
    // The reload judges the buttons by the new status, which also switches this button's caption
    // between making and deleting.
    Show_Page_Sale();
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarSendToSite), false);
    PageControlMain->setTabVisible(PageControlMain->indexOf(PageCarRequest), false);
}
