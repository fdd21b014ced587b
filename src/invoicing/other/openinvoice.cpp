/*
 * Lets a user record or change an opening invoice of a partner's current account, or a vehicle's
 * opening item of kind 86, in one modal window. An opener sets order number, partner and amounts
 * or loads a stored invoice, fills the lists, picks the kind and runs the window; the kind then
 * decides the filing prefix and the booking titles, and the title suggests the VAT code. Amounts
 * in the invoice currency, amounts in the home currency and the rate are kept in step through
 * calculation functions in inv. The flags loading, in_amount and kinds_open stop the signal
 * handlers from answering changes the code makes itself. Saving checks the fields in order and
 * then runs one database procedure, for update or for insert.
 */
#include "invoicing/other/openinvoice.h"

#include "base/datetext.h"
#include "base/decimal.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/vehicleorderchoice.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using inv::TAmountField;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RunRegisterProc;

namespace {

// The query in open_invtype has this number written out as well, so the two must change together.
constexpr int kElabeKind = 86;
// The same four kinds stand in the query of open_invtype. ShowOpeningInvoices locks the kind list
// only for a kind in this list.
const QList<int> kAccountKinds{21, 22, 85, 87};

// The booking titles a kind offers are the ones the system parameters name.
QStringList oiBookingParams(int kind, bool depositWithVat)
{
    // The result holds names of system parameters, not booking title ids;
    // cdb_inv_typeKeyValueChanged looks up their numbers. Kind 86 does not come here, because its
    // titles are taken from a table.
    switch (kind) {
    case 85:
    case 87: {
        QStringList codes{QStringLiteral("rent_deposit_code"), QStringLiteral("inv_booking_code_ELO_AFA"),
                          QStringLiteral("inv_booking_code_ELO_AFA1")};
        // Kind 85 gives three names without the flag and six with it. rent_deposit_code is then
        // there twice, which makes no difference in the "in (...)" condition built from the names.
        if (depositWithVat)
            codes << QStringLiteral("deposit_bookcode") << QStringLiteral("inv_booking_code_ELO")
                  << QStringLiteral("rent_deposit_code");
        return codes;
    }
    case 22:
        return {QStringLiteral("VNT")};
    case 21:
        return {QStringLiteral("SNK")};
    default:
        return {QStringLiteral("deposit_bookcode"), QStringLiteral("rent_deposit_code"),
                QStringLiteral("inv_booking_code_ELO")};
    }
}

} // namespace

// The lists are filled before the signals are connected, so filling them starts none of the
// handlers below. Without a data module the window is still built, with empty lists and no name
// for the home currency.
TFrmOpenInv::TFrmOpenInv(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("FrmOpenInv"));
    setWindowTitle(GetLangText(1010183, QStringLiteral("Folyószámla nyitó számlák felvitele.")));
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto line = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto label = [this](int id, const char *text) { return new QLabel(GetLangText(id, QString::fromUtf8(text)), this); };
    dbc_selfsite = combo("dbc_selfsite");
    dbc_paytype = combo("dbc_paytype");
    cdb_currency = combo("cdb_currency");
    export_type = combo("export_type");
    cdb_inv_type = combo("cdb_inv_type");
    dbc_jogcim = combo("dbc_jogcim");
    lc_vat_code = combo("lc_vat_code");
    Memo3 = new QPlainTextEdit(this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setReadOnly(true);
    Memo3->setMaximumHeight(56);
    gMemoCustomer = new QPlainTextEdit(this);
    gMemoCustomer->setObjectName(QStringLiteral("gMemoCustomer"));
    gMemoCustomer->setReadOnly(true);
    gMemoCustomer->setMaximumHeight(56);
    Edit2 = line("Edit2");
    Edit2->setMaxLength(30);
    ZEdit1 = line("ZEdit1");
    // Never typed in: the text comes from the chosen kind's prefix or from the loaded invoice, and
    // saving refuses an empty one.
    ZEdit1->setEnabled(false);
    edit5 = line("edit5");
    edit5->setMaxLength(60);
    DateEdit2 = inv::NewOptionalDateEdit(this, "DateEdit2");
    DateEdit3 = inv::NewOptionalDateEdit(this, "DateEdit3");
    de_perform_d = inv::NewOptionalDateEdit(this, "de_perform_d");
    eOrderNumber = new TZCustomComboEdit(this);
    eOrderNumber->setObjectName(QStringLiteral("eOrderNumber"));
    eOrderNumber->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    GVevonev = new TZCustomComboEdit(this);
    GVevonev->setObjectName(QStringLiteral("GVevonev"));
    GVevonev->SetGlyphKind(TZCustomComboEdit::gkEllipsis);
    // The user cannot type a rate. It is set from the currency and the performance date, from a
    // loaded invoice, or by the amount calculation through putAmounts.
    ne_rate = inv::NewAmountEdit(this, "ne_rate", 5);
    ne_rate->setReadOnly(true);
    // The home currency fields keep these decimals for the life of the window, while the three
    // invoice currency fields start with 2 and are set again whenever the currency changes.
    const int home = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    eNetto = inv::NewAmountEdit(this, "eNetto", 2);
    eVat = inv::NewAmountEdit(this, "eVat", 2);
    eBrutto = inv::NewAmountEdit(this, "eBrutto", 2);
    enetto_defcurr = inv::NewAmountEdit(this, "enetto_defcurr", home);
    evat_defcurr = inv::NewAmountEdit(this, "evat_defcurr", home);
    ebrutto_defcurr = inv::NewAmountEdit(this, "ebrutto_defcurr", home);
    l_akt_dev = new QLabel(this);
    l_akt_dev->setObjectName(QStringLiteral("l_akt_dev"));
    l_def_dev = new QLabel(this);
    l_def_dev->setObjectName(QStringLiteral("l_def_dev"));
    // Kept as a member because the message about a closed period quotes this label's text.
    l_perform = label(1003210, "Teljesítés");
    ZButton3 = inv::NewButton(this, "ZButton3", 0, "Számlázás");
    ZButton2 = inv::NewButton(this, "ZButton2", 1000036, "Mégsem");

    auto *partner = new QGroupBox(GetLangText(1011064, QStringLiteral("Partner")), this);
    auto *partnerLayout = new QVBoxLayout(partner);
    partnerLayout->addWidget(GVevonev);
    partnerLayout->addWidget(gMemoCustomer);
    auto *site = new QGroupBox(GetLangText(1000101, QStringLiteral("Telephely")), this);
    auto *siteLayout = new QVBoxLayout(site);
    siteLayout->addWidget(dbc_selfsite);
    siteLayout->addWidget(Memo3);
    auto *parties = new QHBoxLayout;
    parties->addWidget(partner, 1);
    parties->addWidget(site, 1);

    auto *g = new QGridLayout;
    g->addWidget(label(1000587, "Számla típus"), 0, 0);
    g->addWidget(cdb_inv_type, 0, 1);
    g->addWidget(label(0, "Iktatasi szám"), 0, 2);
    g->addWidget(ZEdit1, 0, 3);
    g->addWidget(label(1003132, "Számla szám"), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(label(2204372, "Rendelés szám"), 1, 2);
    g->addWidget(eOrderNumber, 1, 3);
    g->addWidget(label(0, "Kelte"), 2, 0);
    g->addWidget(DateEdit2, 2, 1);
    g->addWidget(l_perform, 2, 2);
    g->addWidget(de_perform_d, 2, 3);
    g->addWidget(label(2102043, "Fizetési határidő"), 3, 0);
    g->addWidget(DateEdit3, 3, 1);
    g->addWidget(label(1000090, "Fizetési mód"), 3, 2);
    g->addWidget(dbc_paytype, 3, 3);
    g->addWidget(label(1000287, "Pénznem"), 4, 0);
    g->addWidget(cdb_currency, 4, 1);
    g->addWidget(label(1000107, "Árfolyam"), 4, 2);
    g->addWidget(ne_rate, 4, 3);
    g->addWidget(label(0, "Értékesítés iránya"), 5, 0);
    g->addWidget(export_type, 5, 1);
    g->addWidget(label(2102166, "Megjegyzés"), 5, 2);
    g->addWidget(edit5, 5, 3);
    g->addWidget(label(1001415, "Jogcím"), 6, 0);
    g->addWidget(dbc_jogcim, 6, 1);
    g->addWidget(label(1000097, "ÁFA kód"), 6, 2);
    g->addWidget(lc_vat_code, 6, 3);

    auto *amounts = new QGridLayout;
    amounts->addWidget(label(1003735, "Netto"), 0, 1);
    amounts->addWidget(label(0, "ÁFA"), 0, 2);
    amounts->addWidget(label(1003074, "Bruttó"), 0, 3);
    amounts->addWidget(l_akt_dev, 1, 0);
    amounts->addWidget(eNetto, 1, 1);
    amounts->addWidget(eVat, 1, 2);
    amounts->addWidget(eBrutto, 1, 3);
    amounts->addWidget(l_def_dev, 2, 0);
    amounts->addWidget(enetto_defcurr, 2, 1);
    amounts->addWidget(evat_defcurr, 2, 2);
    amounts->addWidget(ebrutto_defcurr, 2, 3);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ZButton3);
    buttons->addWidget(ZButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(parties);
    layout->addLayout(g);
    layout->addLayout(amounts);
    layout->addLayout(buttons);
    resize(720, 520);

    // Creation: the lists that do not depend on the kind, the home currency's name and
    // the partner search's start.
    if (dm)
        fillLists();
    l_def_dev->setText(dm ? dm->DefaultCurrencyData().currency_name : QString());
    // The fields the write needs.
    for (QWidget *w : std::initializer_list<QWidget *>{DateEdit2, DateEdit3, de_perform_d, cdb_currency, export_type,
                                                       cdb_inv_type, dbc_jogcim, lc_vat_code})
        inv::MarkRequired(w);
    if (dm)
        GVevonev->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));

    // Only widgets in this list reach fieldEntered and fieldLeft through eventFilter. A field that
    // gets a branch in either of them has to be added here too, or the branch never runs.
    for (QWidget *w : {static_cast<QWidget *>(eNetto), static_cast<QWidget *>(eVat), static_cast<QWidget *>(eBrutto),
                       static_cast<QWidget *>(enetto_defcurr), static_cast<QWidget *>(evat_defcurr),
                       static_cast<QWidget *>(ebrutto_defcurr), static_cast<QWidget *>(de_perform_d),
                       static_cast<QWidget *>(eOrderNumber), static_cast<QWidget *>(GVevonev),
                       static_cast<QWidget *>(Edit2)})
        w->installEventFilter(this);
    // textChanged also fires when code sets the text, so each recalculation would start the next
    // one; the handlers' check of loading and in_amount breaks that circle.
    for (TZCurrencyEdit *e : {eNetto, eVat, eBrutto})
        connect(e, &QLineEdit::textChanged, this, [this] { changed_invoice_value(); });
    for (TZCurrencyEdit *e : {enetto_defcurr, evat_defcurr, ebrutto_defcurr})
        connect(e, &QLineEdit::textChanged, this, [this] { changed_invoice_defcurr_value(); });
    connect(ne_rate, &QLineEdit::textChanged, this, [this] { rate_changed(); });
    // textEdited fires only for the user's typing, so the setText inside does not call this again.
    // setText moves the caret to the end, so it is put back; otherwise typing in the middle of a
    // number would jump.
    connect(Edit2, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != text.toUpper()) {
            const int at = Edit2->cursorPosition();
            Edit2->setText(text.toUpper());
            Edit2->setCursorPosition(at);
        }
    });
    connect(cdb_inv_type, &QComboBox::currentIndexChanged, this, [this] { cdb_inv_typeKeyValueChanged(); });
    connect(dbc_jogcim, &QComboBox::currentIndexChanged, this, [this] { dbc_jogcimKeyValueChanged(); });
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { cdb_currencyKeyValueChanged(false); });
    // The rate belongs to the performance date, so a new date needs a new lookup just as a new
    // currency does. The argument true tells the handler which of the two to undo when there is no
    // rate.
    connect(de_perform_d, &QDateEdit::dateChanged, this, [this] { cdb_currencyKeyValueChanged(true); });
    connect(GVevonev, &TZCustomComboEdit::OnButtonClick, this, &TFrmOpenInv::GVevonevButtonClick);
    // Once the name is edited, the id chosen earlier no longer belongs to it. With cus_id at 0 the
    // invoice cannot be saved until a partner is chosen again.
    connect(GVevonev, &QLineEdit::textEdited, this, [this] { cus_id = 0; });
    connect(eOrderNumber, &TZCustomComboEdit::OnButtonClick, this, &TFrmOpenInv::eOrderNumberButtonClick);
    // An empty custom value beside a filled text marks a number that was typed and not chosen;
    // orderNumberLeft and the save both test for this.
    connect(eOrderNumber, &QLineEdit::textEdited, this, [this] { eOrderNumber->SetCustomValue(QVariant()); });
    connect(ZButton3, &QPushButton::clicked, this, &TFrmOpenInv::ZButton3Click);
    connect(ZButton2, &QPushButton::clicked, this, &TFrmOpenInv::reject);
    FinishCreate();
}

// Runs once, from the constructor. The kind, booking title, pay type and currency lists are filled
// later, because they depend on the mode, on the kind or on a selection to be kept.
void TFrmOpenInv::fillLists()
{
    inv::FillComboFromQuery(dbc_selfsite, QStringLiteral("select site_id, name from site where deleted is null order by site_id"),
                            "SITE_ID", "NAME", false);
    // tax() reads TAX_VALUE and TAX_CONSTANS back from the chosen row, so both columns must stay
    // in the query. The left join keeps VAT codes that have no row in taxcode_cz.
    inv::FillComboFromQuery(lc_vat_code,
                            QStringLiteral("select t.tax_id, t.code description, t.tax_value, cz.tax_constans from "
                                           "taxcode t left join taxcode_cz cz on cz.tax_id = t.tax_id where t.deleted "
                                           "is null order by t.tax_id"),
                            "TAX_ID", "DESCRIPTION", true);
    inv::FillComboFromQuery(export_type,
                            QStringLiteral("select item_id, description from code_list where list_name = 'export_type' "
                                           "and deleted is null order by item_id"),
                            "ITEM_ID", "DESCRIPTION", false);
}

// Reads DEC from the row kept with the list entry. With no currency chosen the row is empty and
// the result is 0.
int TFrmOpenInv::currencyDecimals() const
{
    return cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("DEC")).toInt();
}

int TFrmOpenInv::homeDecimals() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 0;
}

bool TFrmOpenInv::inverseRate() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
}

// Must run before a kind is selected, since it fills the list and leaves it without a selection.
// It uses the data module unchecked, so the callers make sure that there is one.
void TFrmOpenInv::open_invtype(bool elabeMode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    elabe = elabeMode;
    // While this is false, cdb_inv_typeKeyValueChanged returns at once. Otherwise the index
    // changes during the fill would load booking titles, and perhaps show the prefix warning, for
    // a kind nobody chose.
    kinds_open = false;
    // The kinds the user may write, with the prefix valid for the session's site.
    inv::FillComboFromRows(
        cdb_inv_type,
        RegisterQueryRows(QStringLiteral("select i.inv_type_id, nvl(paramsname('INV_TYPE', :plang, i.inv_type_id), i.description) name, "
                       "p.prefix_value from inv_type i left join prefix p on p.inv_type_id = i.inv_type_id and "
                       "p.deleted is null and (p.site_id = :psite or p.site_id is null) where "
                       "get_sm_right(null, 'INV_TYPE', i.inv_type_id, :puser, 'y') > 0 and "
                       "((:pelabe = 1 and i.inv_type_id = 86) or (:pelabe = 0 and i.inv_type_id in (21, 22, 85, 87))) "
                       "order by i.inv_type_id"),
                          {{QStringLiteral("plang"), dm->CurrentLanguageData().language_id},
                           {QStringLiteral("psite"), dm->CurrentSiteId()},
                           {QStringLiteral("puser"), dm->LoggedUserData().id},
                           {QStringLiteral("pelabe"), elabeMode ? 1 : 0}}),
        "INV_TYPE_ID", "NAME", false);
    // Left on no entry on purpose: the later selection is then a real index change and runs the
    // handler that loads prefix and titles.
    cdb_inv_type->setCurrentIndex(-1);
    kinds_open = true;
}

// Second step of opening, after oiStart and open_invtype for a new invoice or after LoadInvoice
// for a stored one. It refills the pay type and currency lists, and change_mode decides whether
// defaults may be put into the other fields.
void TFrmOpenInv::Init_form_to_char()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The previous value is kept and put back at the end instead of plain false, so the method can
    // also run inside a block that has already raised the flag.
    const bool wasLoading = std::exchange(loading, true);
    // Read before the refill, which replaces the entries, and selected again afterwards. The
    // currency is handled the same way below.
    const QVariant paytype = dbc_paytype->currentData();
    inv::FillComboFromQuery(dbc_paytype,
                            QStringLiteral("select paytype_id, description, def_deadline from paytype where deleted is "
                                           "null order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    inv::SelectByKey(dbc_paytype, paytype);
    const int currency = cdb_currency->currentData().toInt();
    inv::FillComboFromQuery(cdb_currency,
                            QStringLiteral("select currency_id, iso_code, name, dec from currency where deleted is null "
                                           "order by currency_id"),
                            "CURRENCY_ID", "ISO_CODE", false);
    // A new window has no currency yet, so it starts with the home currency. The rate of 1 is set
    // by hand because the currency handler leaves before its rate lookup while loading is on.
    if (currency <= 0) {
        inv::SelectByKey(cdb_currency, dm->DefaultCurrencyData().currency_id);
        ne_rate->SetValue(1);
    } else {
        inv::SelectByKey(cdb_currency, currency);
    }
    // This is the currency to return to when the user picks one that has no rate.
    last_currency_id = cdb_currency->currentData().toInt();
    for (TZCurrencyEdit *e : {eNetto, eVat, eBrutto})
        e->SetDecimalPlaces(currencyDecimals());
    l_akt_dev->setText(cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("NAME")).toString());
    // A written invoice keeps its own site, pay type and deadline; the session's site and
    // the partner's payment defaults are only a new invoice's.
    if (!change_mode) {
        inv::SelectByKey(dbc_selfsite, dm->CurrentSiteId());
        dm->LoadSiteAddressMemo(dm->CurrentSiteId(), Memo3);
        // Both dates are filled only when the creation date is empty, and from the server's clock,
        // so a wrong date on the terminal does not get into the invoice.
        if (!inv::OptionalDate(DateEdit2).isValid()) {
            const QDate today = dm->GetServerDateTime().date();
            inv::SetOptionalDate(DateEdit2, today);
            inv::SetOptionalDate(de_perform_d, today);
        }
    } else {
        dm->LoadSiteAddressMemo(dbc_selfsite->currentData().toInt(), Memo3);
    }
    if (cus_id > 0) {
        DisplayCustomer(cus_id, 0, GVevonev, gMemoCustomer);
        GVevonev->SetCustomValue(cus_id);
        if (!change_mode)
            Set_ugyfel_fizmod_dates();
    }
    // Gives the performance date a value to fall back to before the user has entered the field for
    // the first time.
    entered_perform_date = inv::OptionalDate(de_perform_d);
    loading = wasLoading;
}

// The deadline is the creation date plus the partner's days: created on 1 March with 8 days gives
// 9 March. Without a creation date the deadline stays as it is, and without a partner nothing
// changes.
void TFrmOpenInv::Set_ugyfel_fizmod_dates()
{
    if (cus_id <= 0)
        return;
    deadline_days = inv::ApplyPartnerPaymentDefaults(dbc_paytype, cus_id);
    const QDate created = inv::OptionalDate(DateEdit2);
    if (created.isValid())
        inv::SetOptionalDate(DateEdit3, created.addDays(deadline_days));
}

// Stores only the id. Name and address appear when Init_form_to_char calls DisplayCustomer, so
// this has to come before it.
void TFrmOpenInv::SetPartner(int customerId)
{
    cus_id = customerId;
    GVevonev->SetCustomValue(customerId);
}

void TFrmOpenInv::SetCurrencyAmounts(double net, double vat, double gross)
{
    // With the flag on, the three fields go in exactly as given; otherwise the first SetValue
    // would recalculate the other two from half-set values.
    const bool wasLoading = std::exchange(loading, true);
    eNetto->SetValue(net);
    eVat->SetValue(vat);
    eBrutto->SetValue(gross);
    loading = wasLoading;
}

// Takes the head of the invoice and its first item. change_mode is switched on only after a head
// was found, and EditOpeningInvoice uses that to learn whether the invoice exists. The caller runs
// Init_form_to_char afterwards to show the partner and the site's address.
void TFrmOpenInv::LoadInvoice(int invoiceId)
{
    loading = true;
    const QList<QVariantMap> heads = RegisterQueryRows(
        // An invoice recorded under its own number has no serial of the prefix: its filing
        // prefix is the prefix alone, not a number of serial 0 that would go into the memo.
        QStringLiteral("SELECT i.*, case when nvl(i.inv_serial, 0) = 0 then i.prefix else prefix_str(i.prefix, "
                       "i.inv_year, i.inv_serial) end prefixstr FROM INVOICE i WHERE INV_ID = :PINV_ID"),
        {{QStringLiteral("PINV_ID"), invoiceId}});
    if (heads.isEmpty())
        return;
    const QVariantMap h = heads.first();
    const QList<QVariantMap> items = RegisterQueryRows(
        QStringLiteral("select * from inv_item where inv_id = :PINV_ID order by item_no"), {{QStringLiteral("PINV_ID"), invoiceId}});
    // Booking title, VAT code and, if present, the order number come from the item with the lowest
    // item_no. With no items these lookups give empty values.
    const QVariantMap item = items.isEmpty() ? QVariantMap() : items.first();
    // The result rows have their columns in upper case, so names may be written in lower case
    // here.
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    change_mode = true;
    inv_id = invoiceId;
    QString orderNo = item.value(QStringLiteral("ORDER_NO")).toString();
    if (orderNo.isEmpty())
        orderNo = v("order_no").toString();
    eOrderNumber->setText(orderNo);
    // Marks the stored number as chosen, so leaving the field does not open the chooser and saving
    // does not ask whether the number exists.
    eOrderNumber->SetCustomValue(orderNo);
    cus_id = v("cus_id").toInt();
    inv::FillComboFromQuery(cdb_currency,
                            QStringLiteral("select currency_id, iso_code, name, dec from currency where deleted is null "
                                           "order by currency_id"),
                            "CURRENCY_ID", "ISO_CODE", false);
    inv::SelectByKey(cdb_currency, v("currency_id"));
    for (TZCurrencyEdit *e : {eNetto, eVat, eBrutto})
        e->SetDecimalPlaces(currencyDecimals());
    ne_rate->SetValue(v("rate").toDouble());
    const double net = v("curr_netto").toDouble(), vat = v("curr_vat").toDouble();
    // The gross is not read from the record but added up: 100 net and 27 VAT show as 127.
    eBrutto->SetValue(net + vat);
    eNetto->SetValue(net);
    eVat->SetValue(vat);
    inv::FillComboFromQuery(dbc_paytype,
                            QStringLiteral("select paytype_id, description, def_deadline from paytype where deleted is "
                                           "null order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    inv::SelectByKey(dbc_paytype, v("paytype_id"));
    inv::SetOptionalDate(de_perform_d, inv::ReplyDate(v("perform_date")));
    inv::SetOptionalDate(DateEdit2, inv::ReplyDate(v("create_date")));
    inv::SetOptionalDate(DateEdit3, inv::ReplyDate(v("deadline_date")));
    inv::SelectByKey(dbc_selfsite, v("site_id"));
    edit5->setText(v("memo1").toString());
    const int kind = v("inv_type_id").toInt();
    open_invtype(kind == kElabeKind);
    // The kind is selected with loading off, so its handler acts as it does for a user's choice.
    // It also has to come first, because it fills the booking title list. Title and VAT code
    // follow with loading on, so the title's default VAT code does not replace the stored one.
    loading = false;
    inv::SelectByKey(cdb_inv_type, kind);
    loading = true;
    inv::SelectByKey(dbc_jogcim, item.value(QStringLiteral("BOOK_ID")));
    inv::SelectByKey(lc_vat_code, item.value(QStringLiteral("TAX_ID")));
    // Despite its name, filing_prefix holds the invoice's own number, the one the save sends as
    // pszlaszam and checks for uniqueness.
    Edit2->setText(v("filing_prefix").toString());
    // Has to follow the selection of the kind, whose handler writes the bare prefix into this
    // field.
    ZEdit1->setText(v("prefixstr").toString().isEmpty() ? v("prefix").toString() : v("prefixstr").toString());
    inv::SelectByKey(export_type, v("export_type"));
    loading = false;
    // The home currency amounts are not taken from the record. With loading off again, this call
    // passes the loaded amounts, rate and VAT code to the calculation, with no field marked as
    // being typed in.
    currency_field = TAmountField::None;
    changed_invoice_value();
    cdb_inv_type->setEnabled(false);
}

// ---------------------------------------------------------------------------------------
// Amounts

inv::TOpenInvoiceAmounts TFrmOpenInv::amounts() const
{
    // A snapshot of all seven values; the calculations change this copy and putAmounts writes it
    // back.
    inv::TOpenInvoiceAmounts a;
    a.net = Decimal::FromDouble(eNetto->Value());
    a.vat = Decimal::FromDouble(eVat->Value());
    a.gross = Decimal::FromDouble(eBrutto->Value());
    a.homeNet = Decimal::FromDouble(enetto_defcurr->Value());
    a.homeVat = Decimal::FromDouble(evat_defcurr->Value());
    a.homeGross = Decimal::FromDouble(ebrutto_defcurr->Value());
    a.rate = Decimal::FromDouble(ne_rate->Value());
    return a;
}

void TFrmOpenInv::putAmounts(const inv::TOpenInvoiceAmounts &a)
{
    // The field being typed in keeps its text (and its caret).
    const auto put = [](TZCurrencyEdit *e, const Decimal &d) {
        // Equal values are skipped, so untouched fields are not rewritten. The callers hold
        // in_amount while this runs, because each SetValue that changes a text fires that field's
        // handler.
        if (!e->hasFocus() && Decimal::FromDouble(e->Value()) != d)
            e->SetValue(d.ToDouble());
    };
    put(eNetto, a.net);
    put(eVat, a.vat);
    put(eBrutto, a.gross);
    put(enetto_defcurr, a.homeNet);
    put(evat_defcurr, a.homeVat);
    put(ebrutto_defcurr, a.homeGross);
    put(ne_rate, a.rate);
}

inv::TOpenInvoiceTax TFrmOpenInv::tax() const
{
    inv::TOpenInvoiceTax t;
    const QVariantMap row = lc_vat_code->currentData(Qt::UserRole + 1).toMap();
    // Tells "no VAT code chosen" apart from a code whose rate is 0, as both would give the value
    // 0.
    t.known = lc_vat_code->currentData().toInt() > 0;
    t.value = Decimal::FromVariant(row.value(QStringLiteral("TAX_VALUE")));
    t.constant = Decimal::FromVariant(row.value(QStringLiteral("TAX_CONSTANS")));
    return t;
}

// Runs on each change of an invoice currency field. currency_field and currency_mode, set when
// fields are entered or left, tell the calculation which amount the user is typing and which way
// to work.
void TFrmOpenInv::changed_invoice_value()
{
    if (loading || in_amount)
        return;
    in_amount = true;
    // The guard clears the flag on every way out, also when the calculation throws; a flag left on
    // would stop all later recalculation.
    const auto done = qScopeGuard([this] { in_amount = false; });
    inv::TOpenInvoiceAmounts a = amounts();
    inv::OpenInvoiceCurrencyChanged(a, currency_field, currency_mode, tax(), inverseRate(), currencyDecimals(),
                                    homeDecimals());
    putAmounts(a);
}

// The counterpart for the home currency fields. It passes no VAT code, and since putAmounts writes
// back all seven values, the rate field can take a new value here too.
void TFrmOpenInv::changed_invoice_defcurr_value()
{
    if (loading || in_amount)
        return;
    in_amount = true;
    const auto done = qScopeGuard([this] { in_amount = false; });
    inv::TOpenInvoiceAmounts a = amounts();
    inv::OpenInvoiceHomeChanged(a, home_field, home_mode, inverseRate(), currencyDecimals());
    putAmounts(a);
}

void TFrmOpenInv::rate_changed()
{
    if (loading || in_amount)
        return;
    in_amount = true;
    const auto done = qScopeGuard([this] { in_amount = false; });
    inv::TOpenInvoiceAmounts a = amounts();
    inv::OpenInvoiceRateChanged(a, inverseRate(), homeDecimals());
    putAmounts(a);
}

// The modes are judged from the amounts as they stand before the user types, so this must happen
// on entering the field. Entering the VAT field leaves currency_mode alone; it is judged on
// leaving.
void TFrmOpenInv::fieldEntered(QObject *field)
{
    const inv::TOpenInvoiceAmounts a = amounts();
    if (field == eNetto) {
        currency_field = TAmountField::Net;
        currency_mode = inv::OpenInvoiceModeOnNetEnter(a);
    } else if (field == eVat) {
        currency_field = TAmountField::Vat;
    } else if (field == eBrutto) {
        currency_field = TAmountField::Gross;
        currency_mode = inv::OpenInvoiceModeOnGrossEnter(a);
    } else if (field == enetto_defcurr) {
        home_field = TAmountField::Net;
    } else if (field == evat_defcurr) {
        home_field = TAmountField::Vat;
    } else if (field == ebrutto_defcurr) {
        home_field = TAmountField::Gross;
        home_mode = inv::OpenInvoiceHomeModeOnGrossEnter(a);
    } else if (field == de_perform_d) {
        entered_perform_date = inv::OptionalDate(de_perform_d);
    }
}

// Setting the field back to None matters because later changes may come from code, and they must
// not be taken for typing in the field just left.
void TFrmOpenInv::fieldLeft(QObject *field)
{
    if (field == eVat)
        currency_mode = inv::OpenInvoiceModeOnVatExit(amounts());
    if (field == eNetto || field == eVat || field == eBrutto)
        currency_field = TAmountField::None;
    if (field == enetto_defcurr || field == evat_defcurr || field == ebrutto_defcurr)
        home_field = TAmountField::None;
    // A performance date cannot stay cleared: the one it had on entry comes back.
    if (field == de_perform_d && !inv::OptionalDate(de_perform_d).isValid() && entered_perform_date.isValid())
        inv::SetOptionalDate(de_perform_d, entered_perform_date);
    // Delayed until the focus change is finished, because orderNumberLeft asks which widget has
    // the focus now and may open a dialog.
    if (field == eOrderNumber)
        QTimer::singleShot(0, this, [this] { orderNumberLeft(); });
    if (field == GVevonev && cus_id <= 0 && !GVevonev->text().trimmed().isEmpty())
        QTimer::singleShot(0, this, [this] {
            // Tested again because things may have changed before the timer fires: a partner may
            // have been chosen through the button, or the window closed.
            if (cus_id <= 0 && !GVevonev->text().trimmed().isEmpty() && isVisible())
                GVevonevButtonClick();
        });
    // Applies only while ZEdit1 is hidden: the number must then split into prefix, year and
    // serial, and if it does not, the focus returns here. The timer lets the running focus change
    // end first.
    if (field == Edit2 && ZEdit1->isHidden() && !Edit2->text().trimmed().isEmpty()) {
        QString prefix;
        int year = 0, serial = 0;
        if (!Tdata_mod::Instance()->SplitVoucherNumber(Edit2->text().trimmed(), prefix, year, serial, true))
            QTimer::singleShot(0, Edit2, [this] { Edit2->setFocus(); });
    }
}

// Only watches: the events go on to the base class, so the fields handle their focus as usual.
bool TFrmOpenInv::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        fieldEntered(watched);
    else if (event->type() == QEvent::FocusOut)
        fieldLeft(watched);
    return TZForm::eventFilter(watched, event);
}

// Serves both a new currency and a new performance date. It works out the rate, writes it and
// recalculates the home amounts, or undoes the change when no rate exists.
void TFrmOpenInv::cdb_currencyKeyValueChanged(bool dateChanged)
{
    l_akt_dev->setText(cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("NAME")).toString());
    const int currency = cdb_currency->currentData().toInt();
    // During loading the currency is only remembered and the loaded rate stays. An empty selection
    // does not overwrite the remembered currency.
    if (loading || currency <= 0) {
        last_currency_id = currency > 0 ? currency : last_currency_id;
        return;
    }
    for (TZCurrencyEdit *e : {eNetto, eVat, eBrutto})
        e->SetDecimalPlaces(currencyDecimals());
    Tdata_mod *dm = Tdata_mod::Instance();
    // The home currency needs no lookup and keeps 1. For others a result of 0 means that there is
    // no rate.
    double rate = 1;
    if (currency != dm->DefaultCurrencyData().currency_id) {
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, inv::OptionalDate(de_perform_d),
                                   cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("NAME")).toString());
        if (rate == 0) {
            // No rate for the day: the last change of the date or the currency is undone.
            const bool wasLoading = std::exchange(loading, true);
            // Example: if the date was the 14th on entering the field and the 15th has no rate, it
            // goes back to the 14th. If the currency was changed, the previous currency returns.
            // loading is on so that undoing does not start this handler again.
            if (dateChanged && entered_perform_date.isValid()) {
                inv::SetOptionalDate(de_perform_d, entered_perform_date);
                de_perform_d->setFocus();
            } else {
                inv::SelectByKey(cdb_currency, last_currency_id);
                cdb_currency->setFocus();
            }
            loading = wasLoading;
            l_akt_dev->setText(cdb_currency->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("NAME")).toString());
            last_currency_id = cdb_currency->currentData().toInt();
            return;
        }
    }
    ne_rate->SetValue(rate);
    // Called directly because ne_rate sends no signal when its text stays the same, for instance
    // when one currency with rate 1 follows another.
    rate_changed();
    last_currency_id = cdb_currency->currentData().toInt();
}

// ---------------------------------------------------------------------------------------
// Kind, booking title, partner and order number

void TFrmOpenInv::cdb_inv_typeKeyValueChanged()
{
    // Puts the kind's prefix into ZEdit1 and offers the booking titles allowed for that kind. It
    // does nothing for an empty selection or while open_invtype is filling the list.
    const int kind = cdb_inv_type->currentData().toInt();
    if (kind <= 0 || !kinds_open)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    ZEdit1->setText(cdb_inv_type->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PREFIX_VALUE")).toString());
    if (ZEdit1->text().isEmpty() && !loading)
        AppMessageDlg(GetLangText(1011562, QStringLiteral("A számla típushoz nincs iktatási előtag beállítva!")), mtWarning,
                      mbOK);
    QString condition;
    QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), dm->CurrentLanguageData().language_id},
                                           {QStringLiteral("cat"), 1}};
    if (kind == kElabeKind) {
        condition = QStringLiteral("b.book_id in (select book_id from gk_elabe_jogcimek)");
    } else {
        // Each parameter becomes a numbered bind variable. Kind 22 gives the single name VNT, so
        // the condition reads "b.book_id in (:b0)" and b0 carries the number stored under VNT.
        QStringList names;
        const QStringList codes = oiBookingParams(kind, dm->GetSysParamFlag(QStringLiteral("deposit_with_vat")));
        for (int i = 0; i < codes.size(); ++i) {
            names << QStringLiteral(":b%1").arg(i);
            params << qMakePair(QStringLiteral("b%1").arg(i), QVariant(dm->GetSysParamInt(codes.at(i))));
        }
        condition = QStringLiteral("b.book_id in (%1)").arg(names.join(QStringLiteral(", ")));
    }
    const QList<QVariantMap> titles = RegisterQueryRows(
        QStringLiteral("select b.book_id, nvl(paramsname('INV_BOOKING_CODES', :plang, b.book_id), b.description) "
                       "description, b.def_tax_id tax_id from inv_booking_codes b where b.booking_category_id = :cat "
                       "and b.deleted is null and %1 order by b.book_id")
            .arg(condition),
        params);
    // Under loading, a passing selection during the fill does not change the VAT code.
    const bool wasLoading = std::exchange(loading, true);
    inv::FillComboFromRows(dbc_jogcim, titles, "BOOK_ID", "DESCRIPTION", false);
    dbc_jogcim->setCurrentIndex(-1);
    loading = wasLoading;
    // A sole title is chosen for the user. It comes after loading is restored, so that
    // dbc_jogcimKeyValueChanged can also set the title's VAT code; kinds 21 and 22 name just one
    // parameter each.
    if (titles.size() == 1)
        dbc_jogcim->setCurrentIndex(0);
}

void TFrmOpenInv::dbc_jogcimKeyValueChanged()
{
    if (loading || dbc_jogcim->currentIndex() < 0)
        return;
    // TAX_ID is the title's def_tax_id under another name. It is only a suggestion, and the user
    // can still choose another code.
    inv::SelectByKey(lc_vat_code, dbc_jogcim->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("TAX_ID")));
}

void TFrmOpenInv::GVevonevButtonClick()
{
    // The dialog works on a copy, so cus_id keeps its value when the choice is abandoned.
    int id = cus_id;
    if (!inv::ChooseVoucherPartner(this, id, GVevonev, gMemoCustomer, export_type))
        return;
    cus_id = id;
    GVevonev->SetCustomValue(id);
}

void TFrmOpenInv::eOrderNumberButtonClick()
{
    inv::ChooseOrderNumberInto(eOrderNumber);
}

void TFrmOpenInv::orderNumberLeft()
{
    // Someone on the way to the cancel button is not held up by the chooser.
    if (!isVisible() || QApplication::focusWidget() == ZButton2)
        return;
    if (!eOrderNumber->text().trimmed().isEmpty() && eOrderNumber->CustomValue().toString().isEmpty())
        eOrderNumberButtonClick();
}

// ---------------------------------------------------------------------------------------
// Writing

bool TFrmOpenInv::checkFailed(int textId, const char *text, QWidget *focus)
{
    // Always returns true, so a check can be written as "condition && checkFailed(...)" followed
    // by a return: the message appears only when the condition holds. focus may be null where
    // there is no field to go to.
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
    return true;
}

// Checks stop at the first problem and leave the window open with its input. Only when all have
// passed are the parameters built and the procedure run.
void TFrmOpenInv::ZButton3Click()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm->CheckRight(QStringLiteral("vhc_func_elabe_recording")))
        return;
    // Takes the focus out of the field being edited, so fieldLeft runs before the values are read;
    // a cleared performance date, for example, is put back first.
    ZButton3->setFocus();
    try {
        // In change mode the invoice's own id goes along, so that its unchanged number can be told
        // from another invoice's; a new invoice passes 0.
        if (!dm->CheckInvoiceNumberUnique(Edit2, cus_id, change_mode ? inv_id : 0, QStringLiteral("filing_prefix"), 1003381))
            return;
        const inv::TOpenInvoiceAmounts a = amounts();
        if (Edit2->text().trimmed().isEmpty() && checkFailed(1003631, "Nincs számlaszám megadva!", Edit2))
            return;
        if (ZEdit1->text().trimmed().isEmpty() &&
            checkFailed(1011562, "A számla típushoz nincs iktatási előtag beállítva!", nullptr))
            return;
        // Only zero is refused; a negative gross passes this check.
        if (a.gross.IsZero() && checkFailed(1003632, "Nincs összeg megadva!", eBrutto))
            return;
        if (cus_id <= 0 && checkFailed(1003633, "Nincs partner megadva!", GVevonev))
            return;
        const QString orderNo = eOrderNumber->text().trimmed().toUpper();
        // Asked only for a number that was typed and not chosen. Yes returns to the field to
        // correct it, while no lets an unknown order number be saved.
        if (!orderNo.isEmpty() && eOrderNumber->CustomValue().toString().isEmpty()) {
            const QList<QVariantMap> found =
                RegisterQueryRows(QStringLiteral("select count(*) n from vehicle_order where own_order_number = :ordernumber"),
                                  {{QStringLiteral("ordernumber"), orderNo}});
            if ((found.isEmpty() || found.first().value(QStringLiteral("N")).toInt() == 0) &&
                AppMessageDlg(GetLangText(1004729, QStringLiteral("Nincs ilyen rendelés szám! Javítja?")), mtConfirmation,
                              mbYes | mbNo) == mrYes) {
                eOrderNumber->setFocus();
                return;
            }
        }
        const int kind = cdb_inv_type->currentData().toInt();
        if (kind == kElabeKind && orderNo.isEmpty() && checkFailed(1003634, "Nincs rendelési szám megadva!", eOrderNumber))
            return;
        if (dbc_paytype->currentData().toInt() <= 0 && checkFailed(1003636, "Nincs fizetési mód megadva!", dbc_paytype))
            return;
        // A missing title is accepted when the list is disabled; pbookid is then sent as an empty
        // string.
        if (dbc_jogcim->isEnabled() && dbc_jogcim->currentIndex() < 0 &&
            checkFailed(1003635, "Nincs jogcím megadva!", dbc_jogcim))
            return;
        if (lc_vat_code->currentData().toInt() <= 0 && checkFailed(1008041, "Nincs ÁFA kód megadva!", lc_vat_code))
            return;
        const QDate perform = inv::OptionalDate(de_perform_d);
        if (!perform.isValid() && checkFailed(1011838, "Nincs teljesítés dátum megadva!", de_perform_d))
            return;
        const QDate closed = dm->CloseDateInInv().date();
        // The closing day itself counts as closed: with a closing on 31 March, 31 March is refused
        // and 1 April passes. Without a valid closing date the check is skipped.
        if (dm->CloseDateInInv().isValid() && perform <= closed) {
            QString text = GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)"));
            const QString label = l_perform->text().remove(u'&').remove(u':');
            const QString day = qiro::ShortDateText(closed);
            // The text may come from the translations with either kind of placeholder, %1 or %s,
            // so both are filled.
            if (text.contains(QStringLiteral("%1")))
                text = text.arg(label, day);
            else
                text = FormatB(text, {label, day});
            AppMessageDlg(text, mtWarning, mbOK);
            de_perform_d->setFocus();
            return;
        }
        if (!dm->CheckTaxCodeValidOnDate(lc_vat_code->currentData().toInt(), true, false, perform, 0)) {
            lc_vat_code->setFocus();
            return;
        }
        const QString filing = ZEdit1->text().trimmed();
        // These go to both procedures; each branch below adds its own. pbrutto and pNetto are in
        // the home currency, the pcurr_ pair in the invoice currency. VAT is not sent as an
        // amount, only through net, gross and the VAT code.
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("pperform_date"), inv::VoucherDay(perform)},
            {QStringLiteral("pcreate_date"), inv::VoucherDay(inv::OptionalDate(DateEdit2))},
            {QStringLiteral("pDeadline_date"), inv::VoucherDay(inv::OptionalDate(DateEdit3))},
            {QStringLiteral("pPAYTYPE_ID"), dbc_paytype->currentData()},
            {QStringLiteral("pcustomer"), cus_id},
            {QStringLiteral("pcusver"), QString()},
            {QStringLiteral("puser"), dm->LoggedUserData().id},
            {QStringLiteral("psite"), dbc_selfsite->currentData()},
            {QStringLiteral("porder_no"), orderNo},
            {QStringLiteral("pbrutto"), a.homeGross.ToDouble()},
            {QStringLiteral("pNetto"), a.homeNet.ToDouble()},
            {QStringLiteral("pcurr_brutto"), a.gross.ToDouble()},
            {QStringLiteral("pcurr_Netto"), a.net.ToDouble()},
            {QStringLiteral("pcurrency_id"), cdb_currency->currentData()},
            {QStringLiteral("prate"), a.rate.ToDouble()},
            {QStringLiteral("pVIN"), QString()},
            {QStringLiteral("pbookid"), dbc_jogcim->currentIndex() < 0 ? QVariant(QString()) : dbc_jogcim->currentData()},
            {QStringLiteral("pCikknev"), cdb_inv_type->currentText()},
            {QStringLiteral("pszlaszam"), Edit2->text().trimmed()},
            {QStringLiteral("ptax_id"), lc_vat_code->currentData()},
            {QStringLiteral("pexport_type"), export_type->currentData()}};
        if (change_mode) {
            QString memo = edit5->text();
            // The update has no parameter for the filing number, so it is added to the memo, once:
            // "abc" with filing "X1" becomes "abc X1". The cut at 60 matches the field's length,
            // so a memo that is already full keeps its text and the filing number drops off.
            if (!memo.contains(filing))
                memo = (memo + QLatin1Char(' ') + filing).left(60);
            params << qMakePair(QStringLiteral("pinv_id"), QVariant(inv_id))
                   << qMakePair(QStringLiteral("pmemo1"), QVariant(memo));
            RunRegisterProc(QStringLiteral("UPDATE_OPEN_INVOICE"), params);
            AppMessageDlg(GetLangText(1005629, QStringLiteral("A számla módosítása megtörtént.")), mtInformation, mbOK);
            accept();
            return;
        }
        params << qMakePair(QStringLiteral("pmemo1"), QVariant(edit5->text()))
               << qMakePair(QStringLiteral("PINV_TYPE_ID"), QVariant(kind))
               << qMakePair(QStringLiteral("piktatszam"), QVariant(filing));
        try {
            RunRegisterProc(QStringLiteral("INSERT_OPEN_INVOICE"), params, {QStringLiteral("OINVID")});
        } catch (const Exception &e) {
            // Code -20100 is the database's refusal because of a closed period. It gets its own
            // message and the window stays open; other errors go on to the outer handler.
            if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20100)
                throw;
            AppMessageDlg(GetLangText(1011476, QStringLiteral("Zárás megsértése")), mtError, mbOK);
            return;
        }
        if (AppMessageDlg(GetLangText(1005630, QStringLiteral("A számla rögzítése megtörtént. Rögzít újabb számlát?")),
                          mtConfirmation, mbYes | mbNo) != mrYes) {
            accept();
            return;
        }
        // The next invoice of the series keeps kind, partner, dates, currency and choices.
        const bool wasLoading = std::exchange(loading, true);
        // Cleared under loading so that the half-empty state is not calculated; one
        // changed_invoice_value afterwards brings the home amounts in line.
        Edit2->clear();
        edit5->clear();
        eOrderNumber->clear();
        // clear() does not fire textEdited, so the mark of a chosen number has to be removed
        // separately.
        eOrderNumber->SetCustomValue(QVariant());
        eNetto->SetValue(0);
        eVat->SetValue(0);
        eBrutto->SetValue(0);
        loading = wasLoading;
        currency_field = TAmountField::None;
        changed_invoice_value();
        Edit2->setFocus();
    } catch (const Exception &e) {
        // A failed save is reported here and the window keeps its input, so the user can try
        // again.
        TZAppEventsList::HandleException(this, e);
    }
}

// ---------------------------------------------------------------------------------------
// Openers

namespace {

// Any one of the four rights is enough. They are asked without a message each, and a single
// message follows when none is held.
bool oiMayOpenForAccounts()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!HasRight(QStringLiteral("W-INV_TYPE_nyito_be"), false) && !HasRight(QStringLiteral("W-INV_TYPE_nyito_ki"), false) &&
        !HasRight(QStringLiteral("W-INV_TYPE_nyitoelo"), false) &&
        !HasRight(QStringLiteral("W-INV_TYPE_nyitoelo_be"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("OPEN_INVOICE"));
        return false;
    }
    return true;
}

bool oiBrandChosen()
{
    return TMainForm::RequireBrand(QApplication::activeWindow());
}

// The part common to both openers of new invoices, to be run before Init_form_to_char. VAT is the
// difference: net 100 and gross 127 give 27. A given order number counts as chosen, an empty one
// as not chosen.
void oiStart(TFrmOpenInv &form, const QString &orderNo, int partnerId, double net, double gross)
{
    form.eOrderNumber->setText(orderNo);
    form.eOrderNumber->SetCustomValue(orderNo.isEmpty() ? QVariant() : QVariant(orderNo));
    form.SetPartner(partnerId);
    form.SetCurrencyAmounts(net, gross - net, gross);
    form.dbc_jogcim->setCurrentIndex(-1);
}

} // namespace

void ShowOpeningInvoices(QWidget *owner, const QString &orderNo, int partnerId, int kind, double net, double gross)
{
    try {
        if (!Tdata_mod::Instance() || !oiMayOpenForAccounts() || !oiBrandChosen())
            return;
        TFrmOpenInv form(owner);
        oiStart(form, orderNo, partnerId, net, gross);
        form.open_invtype(false);
        form.Init_form_to_char();
        // A kind asked for by the caller is fixed. With any other value the window starts on 21
        // and the user may change it. The selection comes last because its handler needs the
        // filled lists.
        if (kAccountKinds.contains(kind)) {
            inv::SelectByKey(form.cdb_inv_type, kind);
            form.cdb_inv_type->setEnabled(false);
        } else {
            inv::SelectByKey(form.cdb_inv_type, 21);
        }
        form.exec();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
    }
}

// Takes gross before net, the reverse of ShowOpeningInvoices, while oiStart expects net first;
// mind the order when calling.
void ShowVehicleOpeningElabe(QWidget *owner, const QString &orderNo, int partnerId, double gross, double net)
{
    try {
        Tdata_mod *dm = Tdata_mod::Instance();
        if (!dm)
            return;
        // Either right opens the window, though saving still needs the recording right. With
        // neither, CheckRight is called for both names and nothing opens.
        if (!HasRight(QStringLiteral("vhc_func_elabe_view"), false) &&
            !HasRight(QStringLiteral("vhc_func_elabe_recording"), false)) {
            dm->CheckRight(QStringLiteral("vhc_func_elabe_view"));
            dm->CheckRight(QStringLiteral("vhc_func_elabe_recording"));
            return;
        }
        if (!oiBrandChosen())
            return;
        TFrmOpenInv form(owner);
        form.setWindowTitle(GetLangText(1010649, QStringLiteral("Jármű nyitó ELÁBÉ tételek rögzítése")));
        oiStart(form, orderNo, partnerId, net, gross);
        form.open_invtype(true);
        form.Init_form_to_char();
        inv::SelectByKey(form.cdb_inv_type, kElabeKind);
        form.cdb_inv_type->setEnabled(false);
        form.exec();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
    }
}

// True means that the window was shown, even if the user then cancelled. False means there was no
// data module, no such invoice, or an error that has been reported.
bool EditOpeningInvoice(QWidget *owner, int invoiceId)
{
    try {
        if (!Tdata_mod::Instance())
            return false;
        TFrmOpenInv form(owner);
        form.LoadInvoice(invoiceId);
        if (!form.ChangeMode())
            return false;
        // Runs with change_mode already on, so it shows partner and site but leaves the loaded
        // dates, pay type and site as they are.
        form.Init_form_to_char();
        form.cdb_inv_type->setEnabled(false);
        form.exec();
        return true;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
}
