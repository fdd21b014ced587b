// The counter voucher's head rules beyond the buyer and the payment: the currency and its
// rate (the lines converted on the server), the sales direction (the prefix of the pair
// that fits it, the lines re-taxed), the vehicle found by plate, VIN or FIN (its customer
// becoming the buyer), the shipment address, and the links to the parts catalogue and
// the XENTRY parts list of the voucher.

#include "parts/common/partstext.h"
#include "parts/counter/counter.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/cataloguecontrols.h"
#include "parts/common/partsquery.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/counter/quickwork.h"
#include "partners/shipmentaddress.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcform.h"
#include "workshop/partscatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <initializer_list>

using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The widget belongs to owner through Qt parenting, so nothing deletes it by hand. The length caps
// what can be typed: 10 characters for the plate, 17 for VIN and FIN.
TZComboEdit *vehicleEdit(QWidget *owner, const char *name, int length)
{
    auto *edit = new TZComboEdit(owner);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(length);
    return edit;
}

} // namespace

// Builds the controls first, lays them out in two grid rows starting at row, sets the catalogue
// state, and connects signals last, so nothing done while building reaches the handlers. The
// currency, sales direction and date fields are only connected here and must exist before the
// call.
void Tcounter_frm::createHeadRuleControls(QGridLayout *head, int row)
{
    eb_lic_plate_num = vehicleEdit(this, "eb_lic_plate_num", 10);
    eb_vin = vehicleEdit(this, "eb_vin", 17);
    eb_fin = vehicleEdit(this, "eb_fin", 17);
    btn_sh_addr = inv::NewButton(this, "btn_sh_addr", 0, "Szállítási cím");
    m_shipment_address = new QPlainTextEdit(this);
    m_shipment_address->setObjectName(QStringLiteral("m_shipment_address"));
    m_shipment_address->setReadOnly(true);
    m_shipment_address->setMaximumHeight(48);
    m_shipment_address->hide();
    b_mod_quick_workform = inv::NewButton(this, "b_mod_quick_workform", 1000033, "Modify");
    b_mod_quick_workform->hide();
    chk_uses_xentry = new QCheckBox(QStringLiteral("XENTRY"), this);
    chk_uses_xentry->setObjectName(QStringLiteral("chk_uses_xentry"));
    b_start_EPC = inv::NewButton(this, "b_start_EPC", 1012097, "EPC hívás");
    btnECAT = inv::NewButton(this, "btnECAT", 0, "Bevásárló lista import");
    l_xentry_id = new QLabel(PartsText(0, "Xentry azonosító: "), this);
    e_xentry_id = new QLineEdit(this);
    e_xentry_id->setObjectName(QStringLiteral("e_xentry_id"));
    e_xentry_id->setReadOnly(true);
    btn_xentry_edit = inv::NewButton(this, "btn_xentry_edit", 0, "Bevásárló lista szerkesztése");
    b_del_xentry_list = inv::NewButton(this, "b_del_xentry_list", 0, "Bevásárló lista törlése");

    // Each caption and field pair takes two grid columns: column 2 puts its label in grid column 4
    // and its field in 5.
    const auto add = [&](int column, const char *caption, QWidget *field) {
        head->addWidget(new QLabel(PartsText(0, caption), this), row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    add(0, "Rendszám", eb_lic_plate_num);
    add(1, "Alvázszám", eb_vin);
    add(2, "FIN azonosító", eb_fin);
    ++row;
    head->addWidget(btn_sh_addr, row, 0);
    head->addWidget(m_shipment_address, row, 1);
    head->addWidget(b_mod_quick_workform, row, 2);
    auto *catalogueRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chk_uses_xentry, b_start_EPC, btnECAT, l_xentry_id, e_xentry_id,
                                                       btn_xentry_edit, b_del_xentry_list})
        catalogueRow->addWidget(w);
    // Spans grid columns 3 to 5, so that the second row ends where the three pairs above it end.
    head->addLayout(catalogueRow, row, 3, 1, 3);

    // Mercedes sessions take parts from the catalogue; XENTRY, where the server offers it.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool mercedesMode = CatalogueMercedesMode();
    // The server is asked about the interface only in Mercedes mode, as the && stops before the
    // call otherwise.
    const bool xentry = mercedesMode && dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface"));
    btnECAT->setVisible(mercedesMode);
    b_start_EPC->setVisible(xentry);
    chk_uses_xentry->setVisible(xentry);
    // setChecked does not emit clicked, the signal the box is connected to, so the click handler
    // is called by hand to bring the catalogue controls in line with the box.
    chk_uses_xentry->setChecked(xentry);
    chk_uses_xentryClick();
    showXentryList();

    for (TZComboEdit *edit : {eb_lic_plate_num, eb_vin, eb_fin}) {
        edit->SetCharCase2(TZEdit::ecUpperCase);
        // The edit itself is passed on as the sender, so one handler serves all three fields and
        // still knows which of them starts the search.
        connect(edit, &TZCustomComboEdit::OnButtonClick, this,
                [this, edit] { run([this, edit] { eb_lic_plate_numButtonClick(edit); }); });
        // Typing forgets the vehicle found.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            // textEdited comes from the user's typing and not from setText, so filling the fields
            // from a vehicle that was found does not drop its id.
            if (loading)
                return;
            vehicle_id = 0;
            vehicle_guid.clear();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // Leaving a field, or Enter in it, searches only when typing has dropped the vehicle
            // and there is text to look for. Moving to the close button starts no search, so the
            // window can be left with a half-typed plate. While a search runs, loading keeps the
            // focus changes it causes from starting another.
            if (loading || vehicle_id > 0 || edit->text().trimmed().isEmpty() || b_close->hasFocus())
                return;
            run([this, edit] { eb_lic_plate_numButtonClick(edit); });
        });
    }
    connect(btn_sh_addr, &QPushButton::clicked, this, [this] { run([this] { btn_sh_addrClick(); }); });
    connect(m_shipment_address, &QPlainTextEdit::textChanged, this, [this] { m_shipment_addressChange(); });
    connect(b_mod_quick_workform, &QPushButton::clicked, this, [this] {
        run([this] {
            int id = temp_head_id;
            // The head is written before the work order window opens on the voucher, so that
            // unsaved head fields are stored first; a failed write keeps the window from opening.
            // The head is read back only when the window returns true.
            if (temp_head_id <= 0 || !write_head(id))
                return;
            if (OpenQuickWorkOrder(this, temp_head_id, 0, 0))
                read_head();
        });
    });
    connect(chk_uses_xentry, &QCheckBox::clicked, this, [this] { chk_uses_xentryClick(); });
    connect(b_start_EPC, &QPushButton::clicked, this, [this] { run([this] { b_start_EPCClick(); }); });
    connect(btnECAT, &QPushButton::clicked, this, [this] { run([this] { btnECATClick(); }); });
    connect(btn_xentry_edit, &QPushButton::clicked, this, [this] { catalogue.EditList(); });
    connect(b_del_xentry_list, &QPushButton::clicked, this, [this] { run([this] { b_del_xentry_listClick(); }); });
    // currentIndexChanged also fires when code changes the selection, unlike a click signal. The
    // handlers of these two boxes therefore test loading, and code that selects an entry without
    // wanting the full reaction sets loading first.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this,
            [this] { run([this] { cdb_currencyKeyValueChanged(false); }); });
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { run([this] { export_typeKeyValueChanged(); }); });
    connect(de_perform_d, &QDateEdit::editingFinished, this, [this] {
        if (loading)
            return;
        // The VAT date (and, where it is not asked, the creation date) follow the performance.
        const QDate perform = inv::OptionalDate(de_perform_d);
        inv::SetOptionalDate(de_vat_date, perform);
        // isHidden is true only for a field hidden itself; isVisible would also be false while the
        // whole window is not shown yet.
        if (de_create_d->isHidden())
            inv::SetOptionalDate(de_create_d, perform);
        // Reads the creation date after the step above may have changed it. With creation on 10
        // March and 8 deadline days the deadline becomes 18 March.
        if (const QDate created = inv::OptionalDate(de_create_d); created.isValid())
            inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
        // editingFinished also comes when the field is left unchanged. Comparing with the
        // remembered date avoids a needless rate lookup and conversion of the lines.
        if (perform != perform_on_enter)
            run([this] { cdb_currencyKeyValueChanged(true); });
    });
    // A date taken as typed (one that names no day is refused by the field itself).
    connect(de_deadline_d, &QDateEdit::editingFinished, this,
            [this] { run([this] { de_deadline_dExit(); }); });
    connect(de_create_d, &QDateEdit::editingFinished, this, [this] { run([this] { de_create_dExit(); }); });
}

// Checks the currency against the payment type, finds its rate for the performance date, shows it
// and has the stored lines converted. byDate tells whether the date or the currency was changed,
// and so which of them is put back when there is no rate.
void Tcounter_frm::cdb_currencyKeyValueChanged(bool byDate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (loading || !dm || currency <= 0)
        return;
    // Whatever happens below, the currency now shown is the one to go back to next time.
    const auto remember = qScopeGuard([this] {
        // Runs on every return below, after loading has been restored, as guards unwind in reverse
        // order. When the missing rate has put the old date back, it is the old date that is
        // stored again.
        last_currency_id = cdb_currency->currentData().toInt();
        perform_on_enter = inv::OptionalDate(de_perform_d);
    });
    const bool was = loading;
    // Selecting or clearing the currency below would fire this same handler again; loading stops
    // it at its first check. The earlier value is restored rather than false, so a caller that had
    // loading on keeps it on.
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    const QString code = RegisterQueryRow(QStringLiteral("select iso_code from currency where currency_id = :c"),
                                          {{QStringLiteral("c"), currency}})
                             .value(QStringLiteral("ISO_CODE"))
                             .toString()
                             .trimmed();
    const bool bankAutomat =
        PartsFlagSet(RegisterQueryRow(QStringLiteral("select banktech from paytype where paytype_id = :p"),
                                      {{QStringLiteral("p"), cdb_paytype->currentData()}})
                         .value(QStringLiteral("BANKTECH")));
    // A payment type with the BANKTECH flag goes only with HUF, in upper or lower case; a currency
    // without a code counts as another one.
    if (bankAutomat && code.compare(QLatin1String("HUF"), Qt::CaseInsensitive) != 0) {
        AppMessageDlg(QStringLiteral("Készpénz/Bank automata fizetési mód csak HUF devizanem esetén választható!"),
                      mtWarning, mbOK);
        // With no entry selected currentData is empty and converts to 0, so this handler returns
        // at once until a currency is chosen.
        cdb_currency->setCurrentIndex(-1);
        return;
    }
    // The home currency needs no lookup: its rate is 1.
    Decimal found(1);
    if (currency != homeCurrency()) {
        found = Decimal::FromDouble(dm->GetCurrencyRate(currency, QStringLiteral("N"), true,
                                                        inv::OptionalDate(de_perform_d), cdb_currency->currentText()));
        // A zero rate is how the lookup reports that it found none; going on with it would hand a
        // rate of 0 to the conversion of the lines.
        if (found.IsZero()) {
            // No rate for the date: the date or the currency goes back, the lines keep their prices.
            QWidget *back = nullptr;
            if (byDate) {
                inv::SetOptionalDate(de_perform_d, perform_on_enter);
                back = de_perform_d;
            } else {
                inv::SelectByKey(cdb_currency, last_currency_id);
                back = cdb_currency;
            }
            if (isVisible())
                back->setFocus();
            return;
        }
    }
    ne_rate->setText(qiro::parts::VoucherRateText(found));
    // Without a stored voucher or without lines there is nothing to convert: only the rate field
    // changes, and the head is not written here.
    if (temp_head_id > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"),
                        {{QStringLiteral("pid"), temp_head_id},
                         {QStringLiteral("pcurrency_id"), currency},
                         {QStringLiteral("prate"), found.ToDouble()},
                         {QStringLiteral("pcdec"), dm->GetCurrencyDecimals(currency)},
                         {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
        // The lines are converted first, then the head is stored with the new currency and rate,
        // and only then are the lines read again, so the grid shows the converted prices.
        // write_head gets a copy of the id, as it does throughout this code.
        int id = temp_head_id;
        write_head(id);
        qmem_reread();
    }
}

void Tcounter_frm::export_typeKeyValueChanged()
{
    const int type = export_type->currentData().toInt();
    // Set before the loading check, so the flag follows the direction even when code selects it.
    // Only the prefix change, the re-taxing and the partner check are left out then.
    export_flag_text = IsExportSaleType(type) ? QStringLiteral("1") : QString();
    // The overhead's tax follows the sales direction: read again on the next total.
    overhead_known = false;
    if (loading || type <= 0)
        return;
    set_to_export();
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && customer_id > 0) {
        // The partner check may put another direction into checked. That one is selected with
        // loading on, so this handler runs again only as far as the flag and the overhead, and
        // does not start a second partner check.
        int checked = export_type->currentData().toInt();
        dm->CheckExportTypeForPartner(customer_id, checked, export_type->currentText(), is_export, false);
        if (checked != export_type->currentData().toInt()) {
            const bool was = loading;
            loading = true;
            inv::SelectByKey(export_type, checked);
            loading = was;
        }
    }
}

// Moves the voucher to the prefix that fits the chosen direction, then has a stored voucher taxed
// again. If the pair has no prefix for the direction, the current one stays, but the tax is still
// redone.
void Tcounter_frm::set_to_export()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = export_type->currentData().toInt();
    QString wanted = current_prefix;
    // An export direction on a domestic prefix takes export_prefix, except for types 6 and 7,
    // which stay on the prefix they are on. The other way round, a direction without the export
    // flag on an export prefix takes domestic_prefix.
    if (!export_flag_text.isEmpty() && !is_export && type != 6 && type != 7 && !export_prefix.isEmpty())
        wanted = export_prefix;
    else if (export_flag_text.isEmpty() && is_export && !domestic_prefix.isEmpty())
        wanted = domestic_prefix;
    if (wanted != current_prefix) {
        const bool was = loading;
        loading = true;
        // The guard ends with this block, so the prefix and direction are set without firing the
        // direction handler, while the writing and rereading below run with the caller's loading
        // state.
        const auto restore = qScopeGuard([this, was] { loading = was; });
        // A voucher not numbered yet shows its prefix as its number: the new one.
        if (e_inv_number->currentText().trimmed() == current_prefix) {
            e_inv_number->clear();
            e_inv_number->addItem(wanted);
            e_inv_number->setCurrentIndex(0);
        }
        // type was read before this call, which can select the new prefix's own direction; the
        // line after it puts the user's choice back.
        prefix_datas(wanted);
        // The chosen direction stays: the new prefix's default is not the user's choice.
        inv::SelectByKey(export_type, type);
    }
    if (temp_head_id <= 0 || !dm)
        return;
    int id = temp_head_id;
    // The head goes first, so the stored voucher has the new prefix and direction before its lines
    // are taxed. If either step fails, the lines are not read again.
    if (!write_head(id) ||
        !qiro::parts::SetTempVoucherExportTax(temp_head_id, type, dm->DefaultCurrencyData().currency_decimal,
                                              inv_type_id))
        return;
    qmem_reread();
}

// True when the buyer is domestic, the voucher has an export prefix and the pair offers no
// domestic prefix to change to. With HU as the own country, a buyer with "de" is foreign and gives
// false, while "hu" can be refused.
bool Tcounter_frm::domesticBuyerRefused(const QString &isoCode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString own = dm ? dm->OwnSiteData().self_dealer_country_iso_code.trimmed() : QString();
    // Falls back to this lookup only when the site data holds no country code of its own.
    if (own.isEmpty() && dm)
        dm->GetCountryIsoCode(0, own);
    // Both codes must be known for a buyer to count as foreign, so one with an empty country code
    // is treated as domestic.
    const bool foreign = !isoCode.trimmed().isEmpty() && !own.isEmpty() &&
                         isoCode.trimmed().compare(own, Qt::CaseInsensitive) != 0;
    return !foreign && is_export && domestic_prefix.isEmpty();
}

// Finds a vehicle from the field that asked, stores its id and GUID, writes the head if there is a
// voucher, and last takes over the vehicle's customer. A read-only or disabled field starts
// nothing.
void Tcounter_frm::eb_lic_plate_numButtonClick(QObject *sender)
{
    auto *edit = qobject_cast<QLineEdit *>(sender);
    if (!edit || edit->isReadOnly() || !edit->isEnabled())
        return;
    bool busy = false;
    int car = vehicle_id, payer = 0;
    {
        const bool was = loading;
        // The search gets all three fields to work with. With loading on, text or focus changing
        // in them neither drops the vehicle nor starts a second search.
        loading = true;
        const auto restore = qScopeGuard([this, was] { loading = was; });
        ChooseVehicleForEdits(sender, eb_lic_plate_num, eb_vin, eb_fin, busy, car, payer, cb_customer->text());
    }
    if (car <= 0)
        return;
    vehicle_id = car;
    vehicle_guid =
        RegisterQueryRow(QStringLiteral("select car_guid from car where car_id = :c"), {{QStringLiteral("c"), car}})
            .value(QStringLiteral("CAR_GUID"))
            .toString();
    // Without a stored voucher the vehicle stays in the members until the head is first written.
    if (temp_head_id > 0) {
        int id = temp_head_id;
        write_head(id);
    }
    // The vehicle's customer becomes the buyer unless the buyer chosen before stays.
    if (payer > 0 && payer != customer_id)
        takeCustomer(payer);
}

// Makes cusId the buyer: its name and address are shown under loading, then the id is set and
// customer_datas called, which must come last because the buyer has to be in place by then.
void Tcounter_frm::takeCustomer(int cusId)
{
    const QVariantMap c = RegisterQueryRow(
        QStringLiteral("select cus_code, cus_name, cus_postcode, cus_city, cus_address from customer where cus_id = :c"),
        {{QStringLiteral("c"), cusId}});
    const bool was = loading;
    loading = true;
    const QString code = c.value(QStringLiteral("CUS_CODE")).toString().trimmed();
    // A buyer with a code is shown as code, space, name; without a code the name stands alone,
    // with no leading space.
    cb_customer->setText((code.isEmpty() ? QString() : code + u' ') + c.value(QStringLiteral("CUS_NAME")).toString());
    m_cus_address->setPlainText(qiro::parts::VoucherAddressText(c));
    loading = was;
    customer_id = cusId;
    // The shipment address belonged to the previous buyer. Emptying its memo also brings the
    // buyer's own address back into view through showShipmentAddress.
    shipment_address_id = 0;
    m_shipment_address->clear();
    customer_datas();
}

void Tcounter_frm::btn_sh_addrClick()
{
    if (customer_id <= 0)
        return;
    // Blank lines are dropped before the lines are handed to the chooser, which returns its result
    // in the same list.
    QStringList lines = m_shipment_address->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const int address = ChooseShipmentAddress(this, customer_id, shipment_address_id, cb_customer->text(),
                                              m_cus_address->toPlainText(), lines);
    // The memo's change follows: emptied by Cancel it clears the address id.
    m_shipment_address->setPlainText(lines.join(QLatin1Char('\n')));
    if (address > 0) {
        // Set after the memo's text: an empty text resets the id to 0 through the change handler,
        // so the id must follow the text and not come before it.
        shipment_address_id = address;
        if (temp_head_id > 0) {
            int id = temp_head_id;
            write_head(id);
        }
    }
}

void Tcounter_frm::m_shipment_addressChange()
{
    showShipmentAddress();
}

// Exactly one of the two address memos is left unhidden. Text of nothing but spaces or line breaks
// counts as no shipment address, and the id is then reset, so that it never outlasts its text.
void Tcounter_frm::showShipmentAddress()
{
    // A shipment address is shown in place of the buyer's own, its button marked.
    const bool shown = !m_shipment_address->toPlainText().trimmed().isEmpty();
    m_shipment_address->setVisible(shown);
    m_cus_address->setVisible(!shown);
    if (!shown)
        shipment_address_id = 0;
    QPalette palette = btn_sh_addr->palette();
    // A default QPalette carries the application's colours, which is how the red is taken off
    // again.
    palette.setColor(QPalette::ButtonText, shown ? Qt::red : QPalette().color(QPalette::ButtonText));
    btn_sh_addr->setPalette(palette);
}

void Tcounter_frm::showXentryList()
{
    catalogueControls().ShowList(catalogue, temp_head_id);
}

void Tcounter_frm::chk_uses_xentryClick()
{
    catalogueControls().XentryToggled();
}

// Hands out the widgets in a small struct of pointers, built anew on each call. The values go in
// by position, so swapping two of the buttons would still compile. The widgets must have been
// created, which is why the first calls come after that in createHeadRuleControls.
TCatalogueControls Tcounter_frm::catalogueControls() const
{
    return {chk_uses_xentry, b_start_EPC, btnECAT, btn_xentry_edit, b_del_xentry_list, l_xentry_id, e_xentry_id};
}

void Tcounter_frm::b_start_EPCClick()
{
    const bool xentry = chk_uses_xentry->isChecked();
    // An XENTRY list hangs on the voucher, so one is needed before the call; without XENTRY the
    // catalogue starts even when there is none. new_head must come first, since temp_head_id is
    // passed on below.
    if (xentry && !new_head())
        return;
    if (!catalogue.Start(this, xentry, temp_head_id, eb_vin->text().trimmed()) || catalogue.partsListId.isEmpty())
        return;
    showXentryList();
}

// Reads the parts of the catalogue's list, makes sure there is a voucher, has the server add the
// parts as sale lines, and reports unknown part numbers and locations busy with stocktaking from
// the reply.
void Tcounter_frm::btnECATClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QStringList parts, quantities;
    const bool xentry = chk_uses_xentry->isChecked();
    // With XENTRY a failed read ends here without the message below; otherwise the emptiness of
    // the list decides.
    if (!catalogue.ReadParts(xentry, temp_head_id, parts, quantities) && xentry)
        return;
    // new_head is reached only when there are parts, so an empty list never starts a voucher.
    if (!dm || parts.isEmpty() || !new_head()) {
        AppMessageDlg(PartsText(1012970, "A bevásárló listán nincs importálható tétel!"), mtWarning, mbOK);
        return;
    }
    qiro::parts::TSaleArticleItems items;
    // Filled after new_head, which may just have given the voucher its id.
    items.tempHeadId = temp_head_id;
    items.customerId = customer_id;
    items.numbers = parts;
    items.quantities = quantities;
    items.itemType = cdb_itemtype->currentData().toInt();
    items.stockId = cdb_defstore->currentData().toInt();
    items.homeDecimals = dm->DefaultCurrencyData().currency_decimal;
    items.rate = rate().ToDouble();
    items.currencyDecimals = dm->GetCurrencyDecimals(cdb_currency->currentData().toInt());
    items.brandId = CatalogueBrandId();
    items.exportFlag = export_flag_text;
    const QVariant reply = qiro::parts::WriteSaleArticleItems(items);
    qiro::parts::TellUnknownPartNumbers(reply, true);
    if (const QStringList busy = qiro::documentTexts(JsonReadVar(reply, QStringLiteral("inventory_busy")));
        !busy.isEmpty()) {
        int none = 0;
        dm->ReportInventoryLocationBusy(none, busy.join(QStringLiteral(", ")));
    }
    modified = true;
    qmem_reread();
}

void Tcounter_frm::b_del_xentry_listClick()
{
    // DeleteList comes last in the condition, so it is called only when a list is shown and has an
    // id; if it fails, the controls stay as they are.
    if (!e_xentry_id->isVisible() || catalogue.partsListId.isEmpty() || !catalogue.DeleteList())
        return;
    showXentryList();
    // Set after showXentryList, which is handed the same two buttons, so that these states are the
    // ones that remain: nothing to import, and a new list can be started.
    btnECAT->setEnabled(false);
    b_start_EPC->setEnabled(true);
}

// Checks deadline_days against its limit. When refused, the days and the deadline date go back to
// the limit and false is returned. With prefix_days 8, creation on 1 March and 15 days asked, the
// deadline becomes 9 March.
bool Tcounter_frm::verify_deadline()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A payment type fixed by the prefix takes precedence: its days are the ceiling and the
    // buyer's own terms are not consulted.
    if (prefix_paytype_id > 0) {
        if (deadline_days <= prefix_days)
            return true;
        AppMessageDlg(
            PartsText(1012984, "Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!"),
            mtWarning, mbOK);
        deadline_days = prefix_days;
    } else {
        if (!dm || dm->CheckPaymentDeadline(buyer_days, deadline_days))
            return true;
        deadline_days = buyer_days;
    }
    if (const QDate created = inv::OptionalDate(de_create_d); created.isValid()) {
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
    }
    return false;
}

// Turns the typed deadline date into a number of days and has it checked. Without a buyer or a
// payment type from the prefix there are no terms to check against, so nothing happens.
void Tcounter_frm::de_deadline_dExit()
{
    if (loading || (prefix_paytype_id <= 0 && customer_id <= 0))
        return;
    const QDate created = inv::OptionalDate(de_create_d), due = inv::OptionalDate(de_deadline_d);
    if (!created.isValid() || !due.isValid())
        return;
    // A deadline before the creation is told of and kept: the sale's date check refuses it.
    // The message taking the focus is no second leaving of the field.
    const QScopedValueRollback guard(loading, true);
    if (due < created) {
        AppMessageDlg(PartsText(1012651, "A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!"),
                      mtWarning, mbOK);
        de_deadline_d->setFocus();
    }
    // The days are what is kept, and later changes of the creation date count from them. Creation
    // on the 10th and a deadline on the 7th give -3, which is within any prefix limit of zero or
    // more, so the date stays as typed.
    deadline_days = int(created.daysTo(due));
    if (!verify_deadline())
        de_deadline_d->setFocus();
}

// Moves the deadline along with the creation date. The number of days does not change, so it is
// not checked again: with 8 days, moving creation from 1 to 5 March moves the deadline from 9 to
// 13 March.
void Tcounter_frm::de_create_dExit()
{
    if (loading)
        return;
    if (const QDate created = inv::OptionalDate(de_create_d); created.isValid()) {
        const QScopedValueRollback guard(loading, true);
        inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
    }
}
