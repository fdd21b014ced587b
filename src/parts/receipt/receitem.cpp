/*
 * Runs the dialog in which one line of a goods receipt is entered, priced, checked and written.
 * EditReceiptItem() builds the form on the caller's TReceiptItemEdit, lets it confirm itself where
 * the request allows that, and otherwise shows it. The form keeps a reference to that request as
 * its working state: lookups and links are stored there at once, the amounts stay in the edit
 * fields until OK. Field handlers read the fields into a TReceiptAmounts, let the shared receipt
 * functions recalculate and show the result again, while m_busy keeps changes made by code from
 * starting further handlers. bOkClick() ties it together: totals, alarms, verify(), the server
 * write, the sell price, and last the caller's own rows.
 */
#include "parts/receipt/receitem.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/documents/sitemove/sitemoveparts.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/receipt/supordsearch.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using qiro::Decimal;
using qiro::parts::PartsText;
using qiro::parts::TReceiptAmounts;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// Kinds 1, 2 and 15 show the store list; any other kind shows the partner field in its place. Much
// of the rest of the form (sell price, supplier orders, reclamation share, destination at OK)
// tests for 1 or 2 alone, so a new kind added here does not get those features by itself.
bool riIsStoreKind(int kind)
{
    return kind == 1 || kind == 2 || kind == 15;
}

// A billing line's price may change where the brand or the system allows it.
bool riBillingPriceChangeAllowed(Tdata_mod *dm, bool dealisFord)
{
    // Without the data module neither brand nor settings can be asked, and the price stays closed.
    if (!dm)
        return false;
    const QString brand = dm->CurrentBrandName().trimmed().toUpper();
    // The setting opens the price for every brand, the first brand has it open without a setting.
    // The last case counts when the caller passes dealisFord: the entry check in EditReceiptItem()
    // does, the constructor's locking of the amounts does not.
    return brand == QLatin1String("VOLVO") || dm->GetSysParamFlag(QStringLiteral("allow_billing_data_price_change")) ||
           (dealisFord && brand == QLatin1String("FORD") &&
            dm->GetSysParamFlag(QStringLiteral("billdata_from_dealis")));
}

// The store type of a store (a store without one is a store of the site: 1).
int riStoreType(int stockId)
{
    // The query turns an empty type into 1, so a 0 from here means that no type came back at all.
    // Callers compare with 1 for an ordinary store of the site; each call is a query of its own.
    return RegisterQueryRow(QStringLiteral("select nvl(storetype_id, 1) storetype_id from stock where stock_id = :s"),
                            {{QStringLiteral("s"), stockId}})
        .value(QStringLiteral("STORETYPE_ID"))
        .toInt();
}

// The part number is the text up to the first blank, the name what follows it.
QString riPartNumber(const QString &text)
{
    // Trimming comes first, as a leading blank would otherwise be taken for the end of the number.
    // " 30637 Oil filter " gives "30637", and a text without any blank is the number as a whole.
    const QString t = text.trimmed();
    const int blank = t.indexOf(u' ');
    return blank < 0 ? t : t.left(blank);
}

QString riPartName(const QString &text)
{
    const QString t = text.trimmed();
    const int blank = t.indexOf(u' ');
    // The second trim takes away further blanks between number and name: "30637   Oil filter"
    // gives "Oil filter". A text that is just a number has an empty name. Number and name are cut
    // at the same blank, so the two functions must be changed together.
    return blank < 0 ? QString() : t.mid(blank + 1).trimmed();
}

} // namespace

// The request is held by reference and must outlive the dialog. Handlers change it while the user
// works (typing in the part field clears its part, order and billing ids), so after a cancel it no
// longer holds the values it came with. The steps below have a fixed order: build the controls,
// load the values, decide what is visible or locked, connect the signals.
Trece_item_frm::Trece_item_frm(TReceiptItemEdit &request, QWidget *owner) : TZForm(owner), m_r(request)
{
    SetName(QStringLiteral("rece_item_frm"));
    setWindowTitle(PartsText(1003026, "Receipt item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The home currency's decimals round the converted amounts and the proposed sell price; 2
    // stands in when there is no data module.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // Set for the whole constructor and taken back in its last line. Helpers called on the way,
    // such as storeChanged() and sellPriceEditable(), look at it and then leave the loaded values
    // alone.
    m_busy = true;

    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    ce_part->installEventFilter(this);
    chk_by_name = new QCheckBox(PartsText(1001039, "Név szerint"), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    CurrencyEdit6->setReadOnly(true);
    e_project = new TZComboEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    e_project_name = new QLineEdit(this);
    e_project_name->setObjectName(QStringLiteral("e_project_name"));
    e_project_name->setReadOnly(true);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    dbc_stock = new QComboBox(this);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    e_cus = new QLineEdit(this);
    e_cus->setObjectName(QStringLiteral("e_cus"));
    e_cus->setReadOnly(true);
    e_loc = new QLineEdit(this);
    e_loc->setObjectName(QStringLiteral("e_loc"));
    // A length of 0 or less in the settings means no limit was given, and 10 characters are
    // allowed. The reclamation locator further down copies this length, so it has to be set before
    // that field is built.
    const int locatorLength = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0;
    e_loc->setMaxLength(locatorLength > 0 ? locatorLength : 10);
    // Quantities are kept with 3 decimals and unit prices with 4, while net, VAT and gross follow
    // the decimals of the line's currency. The same numbers return where the values are shown.
    ne_q = qiro::parts::LineNumEdit(this, "ne_q", 3);
    dbc_unit = qiro::parts::LineUnitCombo(this);
    const int d = m_r.currencyDecimals;
    ne_price = qiro::parts::LineNumEdit(this, "ne_price", 4);
    ne_value = qiro::parts::LineNumEdit(this, "ne_value", d);
    ne_taxvalue = qiro::parts::LineNumEdit(this, "ne_taxvalue", d);
    ne_brutto = qiro::parts::LineNumEdit(this, "ne_brutto", d);
    ne_taxrate = qiro::parts::LineNumEdit(this, "ne_taxrate", 2, true);
    ne_freesum = qiro::parts::LineNumEdit(this, "ne_freesum", 3, true);
    CurrencyEdit7 = qiro::parts::LineNumEdit(this, "CurrencyEdit7", 3, true);
    lc_vat_code = new QComboBox(this);
    lc_vat_code->setObjectName(QStringLiteral("lc_vat_code"));
    inv::FillComboFromQuery(lc_vat_code,
                            QStringLiteral("select tax_id, code from taxcode where deleted is null order by tax_id"),
                            "TAX_ID", "CODE", true);
    l_akt_dev = new QLabel(m_r.currencyName, this);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setReadOnly(true);
    e_ref_invoice = new TZComboEdit(this);
    e_ref_invoice->setObjectName(QStringLiteral("e_ref_invoice"));
    l_ref_invoice = new QLabel(PartsText(0, "Előzmény számla"), this);
    chk_not_prev_invoice = new QCheckBox(PartsText(0, "Nincs előzmény számla"), this);
    chk_not_prev_invoice->setObjectName(QStringLiteral("chk_not_prev_invoice"));
    chk_may_return_vat = new QCheckBox(PartsText(0, "Áfa visszaigényelhető"), this);
    chk_may_return_vat->setObjectName(QStringLiteral("chk_may_return_vat"));
    e_sup_inv_number = new QLineEdit(this);
    e_sup_inv_number->setObjectName(QStringLiteral("e_sup_inv_number"));
    e_bdata_szallev = new QLineEdit(this);
    e_bdata_szallev->setObjectName(QStringLiteral("e_bdata_szallev"));
    // Locators and the billing data's numbers are kept in capitals, as the store and the
    // manufacturers write them.
    for (QLineEdit *e : {e_loc, e_sup_inv_number, e_bdata_szallev})
        qiro::parts::KeepUpperCase(e);
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    gb_sellprice = new QGroupBox(PartsText(0, "Eladási ár módosítás"), this);
    gb_sellprice->setObjectName(QStringLiteral("gb_sellprice"));
    chk_sellprice = new QCheckBox(PartsText(0, "Eladási ár módosítás"), gb_sellprice);
    chk_sellprice->setObjectName(QStringLiteral("chk_sellprice"));
    cdb_margin = new QComboBox(gb_sellprice);
    cdb_margin->setObjectName(QStringLiteral("cdb_margin"));
    // The filter catches the Insert key on this list, which opens the margin groups through
    // marginMaster().
    cdb_margin->installEventFilter(this);
    inv::FillComboFromQuery(cdb_margin,
                            QStringLiteral("select margin_id, description from margin where deleted is null order by "
                                           "margin_id"),
                            "MARGIN_ID", "DESCRIPTION", true);
    e_marginvalue = qiro::parts::LineNumEdit(gb_sellprice, "e_marginvalue", 2);
    ce_sellprice = qiro::parts::LineNumEdit(gb_sellprice, "ce_sellprice", 2);
    ce_sellprice_br = qiro::parts::LineNumEdit(gb_sellprice, "ce_sellprice_br", 2);
    {
        auto *box = new QGridLayout(gb_sellprice);
        box->addWidget(chk_sellprice, 0, 0, 1, 2);
        box->addWidget(new QLabel(PartsText(0, "Árrés"), gb_sellprice), 1, 0);
        box->addWidget(cdb_margin, 1, 1);
        box->addWidget(e_marginvalue, 1, 2);
        box->addWidget(new QLabel(PartsText(0, "Nettó eladási ár"), gb_sellprice), 2, 0);
        box->addWidget(ce_sellprice, 2, 1);
        box->addWidget(new QLabel(PartsText(0, "Bruttó eladási ár"), gb_sellprice), 3, 0);
        box->addWidget(ce_sellprice_br, 3, 1);
    }

    rgrp_suplpricetype = new QGroupBox(PartsText(0, "Megajánlott besz. ár"), this);
    rgrp_suplpricetype->setObjectName(QStringLiteral("rgrp_suplpricetype"));
    rb_stockfill = new QRadioButton(PartsText(0, "Raktárfeltöltő"), rgrp_suplpricetype);
    rb_stockfill->setObjectName(QStringLiteral("rb_stockfill"));
    rb_rush = new QRadioButton(PartsText(0, "Gyors"), rgrp_suplpricetype);
    rb_rush->setObjectName(QStringLiteral("rb_rush"));
    {
        auto *box = new QHBoxLayout(rgrp_suplpricetype);
        box->addWidget(rb_stockfill);
        box->addWidget(rb_rush);
    }
    grp_alt_stock = new QGroupBox(PartsText(0, "A bevett mennyiségből reklamációs raktárba"), this);
    grp_alt_stock->setObjectName(QStringLiteral("grp_alt_stock"));
    dbc_stock_x = new QComboBox(grp_alt_stock);
    dbc_stock_x->setObjectName(QStringLiteral("dbc_stock_x"));
    ne_q_x = qiro::parts::LineNumEdit(grp_alt_stock, "ne_q_x", 3);
    ne_loc_x = new QLineEdit(grp_alt_stock);
    ne_loc_x->setObjectName(QStringLiteral("ne_loc_x"));
    ne_loc_x->setMaxLength(e_loc->maxLength());
    {
        auto *box = new QHBoxLayout(grp_alt_stock);
        box->addWidget(dbc_stock_x, 2);
        box->addWidget(ne_q_x, 1);
        box->addWidget(ne_loc_x, 1);
    }
    // Hidden until showReclamationBox() finds that the line and its store allow a split. A hidden
    // box also means that its quantity is ignored at OK.
    grp_alt_stock->hide();
    // The two invoicing number fields have a parent of their own because bOkClick() checks the
    // required fields of just this panel, and because hiding the panel switches the whole feature
    // off.
    p_inv_partnumber = new QWidget(this);
    p_inv_partnumber->setObjectName(QStringLiteral("p_inv_partnumber"));
    ce_inv_partnumber = new TZComboEdit(p_inv_partnumber);
    ce_inv_partnumber->setObjectName(QStringLiteral("ce_inv_partnumber"));
    e_inv_partname = new TZComboEdit(p_inv_partnumber);
    e_inv_partname->setObjectName(QStringLiteral("e_inv_partname"));
    e_inv_partname->setMaxLength(60);
    {
        auto *box = new QHBoxLayout(p_inv_partnumber);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(new QLabel(PartsText(0, "Számlázási cikkszám"), p_inv_partnumber));
        box->addWidget(ce_inv_partnumber, 1);
        box->addWidget(e_inv_partname, 2);
    }
    btn_partmod = inv::NewButton(this, "btn_partmod", 0, "Cikktörzs módosítás");
    btn_billing_data = inv::NewButton(this, "btn_billing_data", 0, "Számlázási adatok");

    auto *grid = new QGridLayout;
    int row = 0;
    // Puts one captioned row into the grid and moves on to the next. The label is handed back for
    // the caller that needs to find it again later.
    const auto add = [&](const char *caption, QWidget *field, QWidget *second = nullptr) {
        auto *label = new QLabel(PartsText(0, caption), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (second)
            grid->addWidget(second, row, 2);
        ++row;
        return label;
    };
    add("Tétel", CurrencyEdit6);
    add("Cikk", ce_part, chk_by_name);
    add("Raktár", dbc_stock, e_cus);
    add("Polc", e_loc);
    add("Mennyiség", ne_q, dbc_unit);
    add("Nettó egységár", ne_price, l_akt_dev);
    add("Nettó érték", ne_value);
    add("ÁFA kód", lc_vat_code, ne_taxrate);
    add("ÁFA érték", ne_taxvalue);
    add("Bruttó érték", ne_brutto);
    add("Szabad készlet", ne_freesum);
    add("Rendelés", Edit3, CurrencyEdit7);
    // These three share one row by hand: the counter moves on in the last call, so the order of
    // the calls matters.
    grid->addWidget(l_ref_invoice, row, 0);
    grid->addWidget(e_ref_invoice, row, 1);
    grid->addWidget(chk_not_prev_invoice, row++, 2);
    add("Szállítólevél szám", e_bdata_szallev);
    add("Szállítói számlaszám", e_sup_inv_number, chk_may_return_vat);
    // The label is named so that the project switch below can find and hide it together with its
    // two fields.
    add("Projekt", e_project, e_project_name)->setObjectName(QStringLiteral("l_project"));
    add("Megjegyzés", Edit1);
    grid->addWidget(p_inv_partnumber, row++, 0, 1, 3);
    grid->addWidget(gb_sellprice, row++, 0, 1, 3);
    grid->addWidget(rgrp_suplpricetype, row++, 0, 1, 3);
    grid->addWidget(grp_alt_stock, row++, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_partmod);
    buttons->addWidget(btn_billing_data);
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // The stores of the site the goods may go to.
    const int site = m_r.siteId > 0 ? m_r.siteId : (dm ? dm->OwnSiteId() : 1);
    // A store without a site counts as one of the site asked for, whichever that is. With site 2,
    // stores of site 2 and stores without a site are listed, a store of site 3 is not.
    inv::FillComboFromQuery(dbc_stock,
                            QStringLiteral("select stock_id, name from stock where deleted is null and nvl(site_id, "
                                           "%1) = %1 order by stock_id")
                                .arg(site),
                            "STOCK_ID", "NAME", true);
    // The scan prefix is set when barcodes are in use and a prefix is given. The suffix is kept
    // apart from that: m_suffix is filled whenever a suffix is set, also where use_barcode is off,
    // and then works as a key in isSuffixKey(). With suffix 13 it holds a carriage return, the
    // text of the Return key.
    if (dm) {
        if (const int scanPrefix = dm->GetSysParamInt(QStringLiteral("barcode_prefix"));
            scanPrefix != 0 && dm->GetSysParamFlag(QStringLiteral("use_barcode"))) {
            SetScanPrefix(QString(QChar(scanPrefix)));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
        if (const int suffix = dm->GetSysParamInt(QStringLiteral("barcode_suffix")); suffix > 0)
            m_suffix = QString(QChar(suffix));
        m_uniqueSupplierParts = dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
        dm->LoadArtSearchByName(chk_by_name);
        // Where every line names its place, the locator shows as required before OK asks.
        if (dm->GetSysParamFlag(QStringLiteral("need_locator")))
            if (TZCustomRequiredField *mark = MarkRequiredControl(e_loc))
                mark->SetRequired(true);
    }
    // In this mode the supplier's own part list stays tied to the line for the life of the dialog:
    // partTextEdited() and the part search leave the id standing, which they otherwise reset to 0.
    if (m_uniqueSupplierParts)
        m_supplierRefId = m_r.supplierId;

    // The request's values.
    CurrencyEdit6->setValue(m_r.itemNo);
    ce_part->setText(m_r.partText);
    Edit1->setText(m_r.memo);
    e_project->setText(m_r.projectGuid.trimmed());
    e_loc->setText(m_r.locator);
    chk_may_return_vat->setChecked(m_r.mayReturnVat);
    e_sup_inv_number->setText(m_r.supplierInvoiceNumber);
    e_bdata_szallev->setText(m_r.shipmentNoteNumber);
    // A billing line's own numbers stay as the importer sent them.
    e_sup_inv_number->setReadOnly(m_r.billingDataId > 0);
    e_bdata_szallev->setReadOnly(m_r.billingDataId > 0);
    // A missing code is passed as a null key and not as 0. verify() refuses the line as long as no
    // code with an id above 0 is selected.
    inv::SelectByKey(lc_vat_code, m_r.taxId > 0 ? QVariant(m_r.taxId) : QVariant());
    e_ref_invoice->setText(m_r.referenceInvoiceNumber);
    // The text of this field is for reading; the id in its custom value is what counts as the
    // chosen invoice. Typing drops the id again until a search has set it.
    e_ref_invoice->SetCustomValue(m_r.referenceInvoiceId > 0 ? QVariant(m_r.referenceInvoiceId) : QVariant());
    chk_not_prev_invoice->setChecked(m_r.notPrevInvoice);
    // A negative reference invoice id means that this line has no use for the question. The whole
    // group disappears, and bOkClick() then leaves the negative value in the request as it was.
    e_ref_invoice->setVisible(m_r.referenceInvoiceId >= 0);
    l_ref_invoice->setVisible(m_r.referenceInvoiceId >= 0);
    chk_not_prev_invoice->setVisible(m_r.referenceInvoiceId >= 0);
    // On an import line the VAT amount is not typed. lockAmounts() repeats this condition, so
    // unlocking the amounts does not open the field there.
    ne_taxvalue->setReadOnly(m_r.import);
    // The line's article's units (none yet for a new line).
    if (dm)
        dm->OpenArtUnits(m_r.partId, 0, QString());
    if (m_r.unitId > 0)
        dbc_unit->SetKeyValue(m_r.unitId);
    // The unit in which quantity and price are currently expressed. unitChanged() converts from
    // this one to the newly chosen unit, so it has to follow every step that fills the amounts in
    // another unit.
    m_unitId = m_r.unitId;
    // A line on goods received earlier: what of that move is not yet invoiced, plus what
    // this line already holds.
    if (m_r.storeMoveId > 0) {
        const QVariantMap open = RegisterQueryRow(
            QStringLiteral("select (s.quantity - nvl(s.certified_quantity, 0)) quantity, decode(s.to_storetype_id, "
                           "null, -1, 1) elojel, nvl((select sum(i.quantity) from inv_item i where i.storemove_id = "
                           "s.storemove_id), 0) iq from storemove s where s.storemove_id = :storemove"),
            {{QStringLiteral("storemove"), m_r.storeMoveId}});
        // A move without a target store type counts as outgoing and turns the sign. For a received
        // move of 10 with 4 certified and 3 on invoice items the result is (10 - 4) * 1 + 3 = 9;
        // for an outgoing one with -3 on items it is (10 - 4) * -1 - 3 = -9. verify() measures the
        // typed quantity against this.
        m_openQuantity = Decimal::FromVariant(open.value(QStringLiteral("QUANTITY"))) *
                             Decimal::FromVariant(open.value(QStringLiteral("ELOJEL"))) +
                         Decimal::FromVariant(open.value(QStringLiteral("IQ")));
        // The goods already lie somewhere, so part, store and place are settled by that move and
        // cannot be chosen again.
        for (QWidget *w : std::initializer_list<QWidget *>{ce_part, dbc_stock, e_loc})
            w->setEnabled(false);
    }
    const bool store = riIsStoreKind(m_r.destinationKind);
    dbc_stock->setVisible(store);
    e_cus->setVisible(!store);
    e_cus->setText(m_r.partnerName);
    if (store)
        inv::SelectByKey(dbc_stock, m_r.storeId > 0 ? QVariant(m_r.storeId) : QVariant());
    // The rate is filled before the amounts because totals(), a few lines on, reads all of the
    // fields together.
    setNum(ne_taxrate, Decimal::FromDouble(m_r.taxRate), 2);
    setNum(ne_price, Decimal::FromDouble(m_r.price), 4);
    setNum(ne_q, Decimal::FromDouble(m_r.quantity), 3);
    setNum(ne_value, Decimal::FromDouble(m_r.net), d);
    setNum(ne_taxvalue, Decimal::FromDouble(m_r.vatValue).Rounded(d), d);
    // The gross starts empty; totals() passes the other fields through ReceiptTotals() and shows
    // what comes back.
    ne_brutto->clear();
    totals();
    if (m_r.supplierOrderId > 0) {
        const QVariantMap order = RegisterQueryRow(
            QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
                           "nvl(h.rapid_ord_num, '') ordnum, "
                           "(b.ordered_quantity - nvl(b.complete_quantity, 0)) q, h.order_type_id, b.art_id from "
                           "supplier_order_head h, supplier_order b where h.supplier_order_head_id = "
                           "b.supplier_order_head_id and b.supplier_order_id = :sordid"),
            {{QStringLiteral("sordid"), m_r.supplierOrderId}});
        Edit3->setText(order.value(QStringLiteral("ORDNUM")).toString());
        // What the order still waits for: 10 ordered and 4 completed show 6.
        setNum(CurrencyEdit7, Decimal::FromVariant(order.value(QStringLiteral("Q"))), 3);
        m_orderTypeId = order.value(QStringLiteral("ORDER_TYPE_ID")).toInt();
        // Kept for OK, where an order line that names a different part from the one received is
        // changed to the received part.
        m_orderPartId = order.value(QStringLiteral("ART_ID")).toInt();
    }
    // A line tied to an order or to billing data keeps its part.
    if (m_r.supplierOrderId != 0 || m_r.billingDataId > 0)
        ce_part->setEnabled(false);
    Edit3->setVisible(!Edit3->text().trimmed().isEmpty());
    // isVisibleTo() answers whether the field would show once the dialog does. isVisible() would
    // be false here for every field, as the dialog is not yet on screen.
    CurrencyEdit7->setVisible(Edit3->isVisibleTo(this));
    // A negative order id asks the dialog to offer the open orders at once. It is turned into 0
    // first, so that a user who chooses none leaves the line without an order. The part was locked
    // just above on the negative value and stays locked.
    if (m_r.supplierOrderId < 0) {
        m_r.supplierOrderId = 0;
        if (m_r.partId > 0 && m_r.supplierId > 0 && (m_r.destinationKind == 1 || m_r.destinationKind == 2))
            chooseSupplierOrder();
    }
    // An export line of an import without a VAT code of its own is VAT exempt.
    if (dm && m_r.taxId <= 0 && m_r.import && m_r.exportType == 7)
        if (const int exempt = dm->GetVatExemptionTaxId(7, 7, 1, 0, false); exempt > 0)
            inv::SelectByKey(lc_vat_code, exempt);
    // Changing a received price, looking, or an exchange part: the line's part, place and
    // quantity stay as they are.
    if (m_r.priceChangeMode || m_r.viewOnly || m_r.changePart) {
        for (QWidget *w : std::initializer_list<QWidget *>{ce_part, dbc_stock, e_loc, ne_q, dbc_unit})
            w->setEnabled(false);
        if (m_r.viewOnly)
            ne_price->setReadOnly(true);
        // A line opened for a price change without any price starts from the price the procedure
        // gives for the default supplier. A price that is already there is never replaced here.
        if (dm && m_r.priceChangeMode && m_r.partId > 0 && num(ne_price).IsZero()) {
            const QVariantMap price = RunRegisterProc(
                QStringLiteral("get_supplier_price"),
                {{QStringLiteral("artid"), m_r.partId},
                 {QStringLiteral("psup"), dm->GetSysParamInt(QStringLiteral("def_sup"))},
                 {QStringLiteral("pricetype"), dm->GetSysParamInt(QStringLiteral("supplier_price"))},
                 {QStringLiteral("pdec"), m_r.currencyDecimals},
                 {QStringLiteral("pcurrency"), m_r.currencyId}},
                {QStringLiteral("result")});
            setNum(ne_price, Decimal::FromVariant(price.value(QStringLiteral("result"))), 4);
            totals();
        }
    }
    // Projects are offered where the system keeps them.
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    // Found by the name given when the row was built; the caption is hidden and shown with its two
    // fields.
    for (QWidget *w : findChildren<QWidget *>(QStringLiteral("l_project")))
        w->setVisible(projects);
    e_project->setVisible(projects);
    e_project_name->setVisible(projects);
    if (projects && !e_project->text().isEmpty())
        e_project_name->setText(TNeighbourServices::GetProjectName(e_project->text()));
    // A new sell price is proposed for goods into the site's own stores where the system
    // changes or watches sell prices at receipt.
    gb_sellprice->setVisible(m_r.editable && !m_r.czskReceipt &&
                             (m_r.destinationKind == 1 || m_r.destinationKind == 2) && dm &&
                             (dm->GetSysParamFlag(QStringLiteral("sellpricemod_at_receive")) ||
                              dm->GetSysParamFlag(QStringLiteral("sell_price_alarm"))));
    // A line dated into the closed store period keeps its quantity, unit, prices and
    // reclamation share.
    if (const QDate closed = dm ? dm->CloseDateStore().date() : QDate();
        closed.isValid() && m_r.itemDate.isValid() && m_r.itemDate <= closed) {
        ne_q->setReadOnly(true);
        ne_price->setReadOnly(true);
        dbc_unit->setEnabled(false);
        gb_sellprice->setEnabled(false);
        grp_alt_stock->setEnabled(false);
        rgrp_suplpricetype->setEnabled(false);
    }
    if (!m_r.editable) {
        // Text fields become read-only and not disabled, so their content can still be selected
        // and copied. The lists and check boxes below have no such state and are disabled.
        for (QWidget *w : findChildren<QWidget *>())
            if (w != b_cancel && qobject_cast<QLineEdit *>(w))
                qobject_cast<QLineEdit *>(w)->setReadOnly(true);
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_stock, dbc_unit, lc_vat_code, chk_not_prev_invoice,
                                                          chk_may_return_vat})
            w->setEnabled(false);
        bOk->hide();
    }
    // Looking at a line leaves OK disabled, except when its price is being changed. bOkClick()
    // asks for this state itself, because scans and keys call it without a click on the button.
    bOk->setEnabled(m_r.priceChangeMode || !m_r.viewOnly);
    // Linking to billing data needs a line that is already written (an id other than 0) and has no
    // link yet. The click handler takes the hidden button as its sign that linking is not
    // possible.
    btn_billing_data->setVisible(m_r.billingDataAllowed && !m_r.invoiceMode && m_r.billingDataId <= 0 &&
                                 m_r.tempId != 0);
    if (m_r.billingDataId > 0 && !riBillingPriceChangeAllowed(dm, false))
        lockAmounts(true);
    // The proposed purchase price kind: a rush order's line asks for the rush price.
    m_systemPriceType = dm ? dm->GetSysParamInt(QStringLiteral("supplier_price")) : 0;
    // The choice between the two purchase price kinds is offered when the system has any brands.
    // While it is hidden, supplierPriceType() falls back to the kind from the settings, but the
    // buttons are still set below, since OK stores the one that is checked.
    rgrp_suplpricetype->setVisible(dm && !dm->SystemBrandsStr().trimmed().isEmpty());
    // Order types 7 and 17 are the rush orders and outweigh a kind stored with the line. A
    // negative stored kind means none was given, and the system's kind decides: 2 or 3 select
    // stock filling, any other value rush. Otherwise 0 is stock filling and anything else rush.
    if (m_orderTypeId == 7 || m_orderTypeId == 17)
        rb_rush->setChecked(true);
    else if (m_r.supplierPriceType < 0)
        (m_systemPriceType == 2 || m_systemPriceType == 3 ? rb_stockfill : rb_rush)->setChecked(true);
    else
        (m_r.supplierPriceType == 0 ? rb_stockfill : rb_rush)->setChecked(true);
    p_inv_partnumber->setVisible(m_r.editable && !m_r.priceChangeMode &&
                                 (m_r.destinationKind == 1 || m_r.destinationKind == 2) && dm &&
                                 dm->GetSysParamFlag(QStringLiteral("uses_service_invoice_partnumbers")));
    // A number can be demanded by the request already. readInvoicePartNumber() may add the demand
    // later for the part at hand.
    for (TZComboEdit *edit : {ce_inv_partnumber, e_inv_partname})
        if (TZCustomRequiredField *mark = GetRequiredField(edit))
            mark->SetRequired(m_r.invPartNumberRequired);
    // Has to come after the panel's visibility is decided, because a hidden panel makes the call
    // return without asking the server.
    if (m_r.partId > 0)
        readInvoicePartNumber();
    btn_partmod->setEnabled(m_r.partId > 0);
    // The sell price box must have its final visibility by now: readSellPrice() selects the margin
    // and treats a zero price differently depending on it.
    if (m_r.partId > 0)
        readSellPrice();
    sellPriceEditable();
    // With m_busy set this reads the free stock and decides whether the place may be typed, but
    // leaves the locator that came with the request.
    if (m_r.partId > 0)
        storeChanged();
    // Called on its own as well, since storeChanged() is skipped without a part and returns early
    // without a store, before it reaches this box.
    showReclamationBox();

    // Connects the leaving of an amount field to its handler. When the focus went to Cancel
    // nothing is calculated, so closing the dialog does not run into questions about a half-typed
    // value.
    const auto leave = [this](QWidget *edit, void (Trece_item_frm::*handler)()) {
        connect(qobject_cast<QLineEdit *>(edit), &QLineEdit::editingFinished, this, [this, handler] {
            if (!m_busy && !b_cancel->hasFocus())
                run([this, handler] { (this->*handler)(); });
        });
    };
    leave(ne_price, &Trece_item_frm::priceLeft);
    leave(ne_q, &Trece_item_frm::quantityLeft);
    leave(ne_value, &Trece_item_frm::netLeft);
    leave(ne_taxvalue, &Trece_item_frm::vatLeft);
    leave(ne_brutto, &Trece_item_frm::grossLeft);
    // Follows the text and not the leaving of the field, so the required mark appears as soon as
    // the quantity turns negative.
    connect(ne_q, &QLineEdit::textChanged, this, [this] { referenceInvoiceRequired(); });
    // A net typed by hand makes the VAT on screen stale. It is emptied with the first keystroke,
    // and netLeft() starts from an empty VAT when the field is left. textEdited does not fire for
    // values set by code, so calculated amounts do not end up here.
    connect(ne_value, &QLineEdit::textEdited, this, [this] {
        if (!m_busy)
            ne_taxvalue->clear();
    });
    connect(lc_vat_code, &QComboBox::currentIndexChanged, this, [this] { run([this] { vatCodeChanged(); }); });
    connect(dbc_stock, &QComboBox::currentIndexChanged, this, [this] { run([this] { storeChanged(); }); });
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_partButtonClick(); }); });
    // textEdited and not textChanged: a part text set by a search or a scan must not throw away
    // the part id that belongs to it.
    connect(ce_part, &QLineEdit::textEdited, this, [this] { partTextEdited(); });
    // The part found shows whole, its number first of all: the field grows to its text (to
    // half the screen at most), and the dialog with it.
    connect(ce_part, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The width is the text, the button, both frames and 12 pixels of air. A text of 200
        // pixels with a button of 20 and a frame of 1 needs 234. On a screen 1920 wide the field
        // stops growing at 960.
        const int frame = ce_part->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ce_part);
        const int needed = ce_part->fontMetrics().horizontalAdvance(text) + ce_part->ButtonWidth() + 2 * frame + 12;
        const int limit = screen() ? screen()->availableGeometry().width() / 2 : 640;
        ce_part->setMinimumWidth(std::min(std::max(needed, 0), limit));
    });
    connect(chk_sellprice, &QCheckBox::toggled, this, [this] { run([this] { sellPriceEditable(); }); });
    connect(cdb_margin, &QComboBox::currentIndexChanged, this, [this] { run([this] { marginChosen(); }); });
    connect(e_marginvalue, &QLineEdit::editingFinished, this, [this] { run([this] { marginValueChanged(); }); });
    connect(ce_sellprice, &QLineEdit::editingFinished, this, [this] { run([this] { sellNetLeft(); }); });
    connect(ce_sellprice_br, &QLineEdit::editingFinished, this, [this] { run([this] { sellGrossLeft(); }); });
    connect(e_ref_invoice, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { e_ref_invoiceButtonClick(); }); });
    // A typed number is no chosen invoice until the search confirms it.
    connect(e_ref_invoice, &QLineEdit::textEdited, this, [this] { e_ref_invoice->SetCustomValue(QVariant()); });
    // A text without an invoice id is looked up when the field is left. Leaving towards OK starts
    // no search here, because bOkClick() has its own test for a missing invoice; leaving towards
    // Cancel needs none.
    connect(e_ref_invoice, &QLineEdit::editingFinished, this, [this] {
        if (!m_busy && !e_ref_invoice->text().isEmpty() && e_ref_invoice->CustomValue().toInt() == 0 &&
            !bOk->hasFocus() && !b_cancel->hasFocus())
            run([this] { e_ref_invoiceButtonClick(); });
    });
    // Ticking the box drops a chosen invoice, and choosing an invoice takes the tick away in
    // e_ref_invoiceButtonClick(), so a line states one or the other.
    connect(chk_not_prev_invoice, &QCheckBox::toggled, this, [this](bool on) {
        if (m_busy || !on)
            return;
        e_ref_invoice->clear();
        e_ref_invoice->SetCustomValue(QVariant());
    });
    connect(e_project, &TZCustomComboEdit::OnButtonClick, this, [this] {
        run([this] { qiro::parts::ChooseLineProject(this, e_project, e_project_name); });
    });
    connect(btn_billing_data, &QPushButton::clicked, this, [this] { run([this] { btn_billing_dataClick(); }); });
    connect(btn_partmod, &QPushButton::clicked, this, [this] { run([this] { btn_partmodClick(); }); });
    for (QRadioButton *b : {rb_stockfill, rb_rush})
        connect(b, &QRadioButton::clicked, this, [this] { run([this] { priceTypeClicked(); }); });
    connect(dbc_stock_x, &QComboBox::currentIndexChanged, this, [this] { run([this] { reclamationStoreChanged(); }); });
    connect(ne_q_x, &QLineEdit::editingFinished, this, [this] {
        if (!m_busy && !b_cancel->hasFocus())
            run([this] { reclamationQuantityFits(); });
    });
    // Number and name are two ways into the same search, so both edits get the same handlers.
    for (TZComboEdit *edit : {ce_inv_partnumber, e_inv_partname}) {
        connect(edit, &TZCustomComboEdit::OnButtonClick, this,
                [this, edit] { run([this, edit] { invPartNumberButtonClick(edit); }); });
        // A typed text is no chosen number: the other half goes with it.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (m_busy)
                return;
            m_invPartNumber.clear();
            (edit == ce_inv_partnumber ? e_inv_partname : ce_inv_partnumber)->clear();
        });
        // Leaving a typed text that has not been confirmed by a choice opens the search. Once
        // m_invPartNumber is filled, the fields can be left without any question.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_busy && !edit->isReadOnly() && !b_cancel->hasFocus() && !edit->text().trimmed().isEmpty() &&
                m_invPartNumber.isEmpty())
                run([this, edit] { invPartNumberButtonClick(edit); });
        });
    }
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { run([this] { unitChanged(); }); });
    // Puts the user back into the part field after switching the way of searching, but not while
    // the form is still being built or is confirming itself unseen.
    connect(chk_by_name, &QCheckBox::toggled, this, [this] {
        if (!m_busy && isVisible())
            ce_part->setFocus();
    });
    connect(bOk, &QPushButton::clicked, this, [this] { run([this] { bOkClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The scanner's suffix counts wherever the focus is.
    if (!m_suffix.isEmpty())
        for (QWidget *w : findChildren<QWidget *>())
            if (w != ce_part && w != e_project)
                w->installEventFilter(this);
    // A scan arrives here whichever field has the focus; the object it came through is not used.
    OnScan = [this](QObject *, const QString &code) { run([this, code] { scanned(code); }); };
    // Return confirms the line from anywhere but the part edit (entering it takes this back).
    bOk->setDefault(true);
    // From here on changes count as the user's. This has to stay the last step, after the loading
    // and the connecting.
    m_busy = false;
}

Trece_item_frm::~Trece_item_frm() = default;

// The common way from a signal to a handler. Handlers such as bOkClick() and unitChanged() pass on
// errors they do not know, so a new slot should start its work through here and not call the
// handler directly.
void Trece_item_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

Decimal Trece_item_frm::num(TZCustomNumEdit *edit) const
{
    return qiro::parts::EditDecimal(edit);
}

// The form's busy flag goes along with each value shown, so that filling a field by code can be
// told from typing.
void Trece_item_frm::setNum(TZCustomNumEdit *edit, const Decimal &value, int decimals)
{
    qiro::parts::ShowEditDecimal(edit, value, decimals, m_busy);
}

TReceiptAmounts Trece_item_frm::amounts() const
{
    TReceiptAmounts a;
    // The fields are passed by position, and showAmounts() lists them in the same order. A change
    // in one list has to be made in the other, or values would land in the wrong field.
    qiro::parts::ReadLineAmounts({ne_q, ne_price, ne_value, ne_taxvalue, ne_brutto, ne_taxrate}, a);
    a.decimals = m_r.currencyDecimals;
    a.import = m_r.import;
    return a;
}

void Trece_item_frm::showAmounts(const TReceiptAmounts &a)
{
    qiro::parts::ShowLineAmounts({ne_q, ne_price, ne_value, ne_taxvalue, ne_brutto, ne_taxrate}, a, 4,
                                 a.decimals, m_busy);
    // The gross is typed only on a line without price and net.
    ne_brutto->setReadOnly(m_amountsLocked || !a.price.IsZero() || !a.net.IsZero());
}

// The pattern of all amount handlers: read every field, let one function decide what follows from
// what, show every field again. Nothing is calculated in the controls themselves.
void Trece_item_frm::totals()
{
    TReceiptAmounts a = amounts();
    qiro::parts::ReceiptTotals(a);
    showAmounts(a);
}

bool Trece_item_frm::czechOrSlovak() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"));
}

void Trece_item_frm::priceLeft()
{
    TReceiptAmounts a = amounts();
    qiro::parts::ReceiptPriceEntered(a);
    showAmounts(a);
    // There the net value follows a price; without one it is typed, before the VAT.
    if (czechOrSlovak()) {
        // In these two countries a line with a price has its net locked. With a zero price the net
        // opens, and if the focus has already gone on to the VAT it is brought back, because the
        // net has to be known first. A price field that is read-only keeps the net locked too.
        const bool locked = !a.price.IsZero() || ne_price->isReadOnly();
        ne_value->setReadOnly(locked);
        if (!locked && ne_taxvalue->hasFocus())
            ne_value->setFocus();
    }
    // A new purchase price moves the proposed sell price along, provided the user has the sell
    // price change ticked.
    if (!gb_sellprice->isHidden() && chk_sellprice->isChecked())
        marginChosen();
}

void Trece_item_frm::referenceInvoiceRequired()
{
    // A Hungarian credit line names the invoice it corrects.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Sets the mark on the field and refuses nothing. The refusal comes at OK, where the net
    // amount is tested and the tick for "no previous invoice" is taken into account.
    const bool needed = e_ref_invoice->isVisibleTo(this) && dm && dm->LocalityVersion() == QLatin1String("HU") &&
                        num(ne_q) < Decimal();
    if (TZCustomRequiredField *mark = GetRequiredField(e_ref_invoice))
        mark->SetRequired(needed);
}

void Trece_item_frm::quantityLeft()
{
    TReceiptAmounts a = amounts();
    // Negative quantities are kept for goods into the stores of kinds 1 and 2. For other
    // destinations the sign is dropped, and -3 becomes 3. A scanned quantity passes through here
    // too and obeys the same rule.
    if (m_r.destinationKind != 1 && m_r.destinationKind != 2)
        a.quantity = a.quantity.Abs();
    // A new quantity is recalculated like a new price: the unit price stands and the line amounts
    // follow from it.
    qiro::parts::ReceiptPriceEntered(a);
    showAmounts(a);
}

void Trece_item_frm::netLeft()
{
    TReceiptAmounts a = amounts();
    qiro::parts::ReceiptNetEntered(a);
    showAmounts(a);
    // The net is closed again once it has been entered; the next run of priceLeft() decides anew
    // whether it may be typed.
    if (czechOrSlovak())
        ne_value->setReadOnly(true);
}

void Trece_item_frm::vatLeft()
{
    TReceiptAmounts a = amounts();
    qiro::parts::ReceiptVatEntered(a);
    showAmounts(a);
}

void Trece_item_frm::grossLeft()
{
    // showAmounts() closes the gross field as soon as price or net is other than zero, so this
    // path serves lines on which neither was given.
    TReceiptAmounts a = amounts();
    qiro::parts::ReceiptGrossEntered(a);
    showAmounts(a);
}

int Trece_item_frm::importExemptionTaxId(int partTaxId) const
{
    // A line bought from another EU country or from outside the EU carries the VAT exemption
    // of its direction, as its 0 VAT says; the part's own code stands on domestic lines.
    Tdata_mod *dm = Tdata_mod::Instance();
    // 0 means that the part's own code stays. Types up to 1 are not exempted here, and type 7 is
    // dealt with elsewhere: the constructor selects its exemption code, and the part search sets
    // its rate to 0.
    if (!dm || !m_r.import || m_r.exportType <= 1 || m_r.exportType == 7)
        return 0;
    return dm->GetVatExemptionTaxId(m_r.exportType, 0, 1, partTaxId, false);
}

void Trece_item_frm::showVatCode(int taxId)
{
    // Callers hold m_busy while this runs, so the change of the list does not start
    // vatCodeChanged(). That is why the rate is read and shown here as well; the amounts are left
    // for the caller to recalculate.
    inv::SelectByKey(lc_vat_code, taxId);
    const QVariantMap tax = RegisterQueryRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                                             {{QStringLiteral("t"), taxId}});
    setNum(ne_taxrate, Decimal::FromVariant(tax.value(QStringLiteral("TAX_VALUE"))), 2);
}

void Trece_item_frm::vatCodeChanged()
{
    if (m_busy)
        return;
    const QVariantMap tax = RegisterQueryRow(QStringLiteral("select tax_value from taxcode where tax_id = :t"),
                                             {{QStringLiteral("t"), lc_vat_code->currentData().toInt()}});
    setNum(ne_taxrate, Decimal::FromVariant(tax.value(QStringLiteral("TAX_VALUE"))), 2);
    TReceiptAmounts a = amounts();
    // An amount of VAT already on the line is brought to the new rate: a net of 100.00 at 27 gives
    // 27.00 VAT and 127.00 gross. A line with zero VAT, or an import, keeps its amounts and
    // changes just code and rate.
    if (!a.vat.IsZero() && !a.import) {
        a.vat = (a.net * a.taxRate / Decimal(100)).Rounded(a.decimals);
        a.gross = a.net + a.vat;
        showAmounts(a);
    }
}

void Trece_item_frm::storeChanged()
{
    // Also called directly after a part search, since another part in the same store needs its own
    // place and stock. Without a part there is nothing to look up, and the fields stay as they
    // are.
    const int stock = dbc_stock->currentData().toInt();
    if (m_r.partId <= 0)
        return;
    // The locator of the part in that store and what is free there; goods to the partner
    // are found at the partner's place of the own site.
    QVariantMap s;
    if (!dbc_stock->isHidden()) {
        if (stock <= 0)
            return;
        s = RegisterQueryRow(QStringLiteral("select s.location, s.quantyty from store s where s.art_id = :artid and "
                                            "s.stock_id = :stid and s.storetype_id = 1 order by s.store_id desc"),
                             {{QStringLiteral("artid"), m_r.partId}, {QStringLiteral("stid"), stock}});
    } else {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a store list the goods belong to a partner: the search goes by site and partner
        // over store type 6, the type bOkClick() writes for destination kind 10. Should there be
        // several rows, the descending order puts the one with the highest id first.
        s = RegisterQueryRow(QStringLiteral("select s.location, s.quantyty from store s where s.art_id = :artid and "
                                            "s.storetype_id = 6 and s.site_id = :site and s.cus_id = :sid order by "
                                            "s.store_id desc"),
                             {{QStringLiteral("artid"), m_r.partId},
                              {QStringLiteral("site"), dm ? dm->OwnSiteId() : 0},
                              {QStringLiteral("sid"), m_r.supplierId}});
    }
    // While a line is being loaded its own locator wins over the one the store suggests.
    if (!m_busy)
        e_loc->setText(s.value(QStringLiteral("LOCATION")).toString());
    const Decimal stored = Decimal::FromVariant(s.value(QStringLiteral("QUANTYTY")));
    // A part that is on stock at a known place goes to that same place. With 5 pieces at A-12 the
    // field is locked; with none left there, A-12 is a suggestion that can be overtyped.
    e_loc->setReadOnly(!e_loc->text().trimmed().isEmpty() && !stored.IsZero());
    // The store keeps the part in its store unit; the line may be in another one.
    Tdata_mod *dm = Tdata_mod::Instance();
    // Falls back to the remembered unit while the list has no selection, so a free quantity is
    // converted into the unit that the line's amounts are in.
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_unitId;
    setNum(ne_freesum,
           dm && unit > 0 && !stored.IsZero()
               ? Decimal::FromDouble(dm->ConvertArtUnitQuantity(m_r.partId, unit, 0, stored.ToDouble()))
               : stored,
           3);
    // Whether a share may go to reclamation depends on the type of the chosen store, so the box is
    // decided again after every change of store.
    showReclamationBox();
}

void Trece_item_frm::partTextEdited()
{
    if (m_busy)
        return;
    // From the first keystroke the text no longer belongs to the part found. The order and the
    // billing data were chosen for that part, so their ids go too, and leaving the field will
    // start a new search because the part id is 0.
    m_r.partId = 0;
    m_r.billingDataId = 0;
    m_r.supplierOrderId = 0;
    Edit3->hide();
    CurrencyEdit7->hide();
    if (!m_uniqueSupplierParts)
        m_supplierRefId = 0;
    const bool was = m_busy;
    m_busy = true;
    // The sell prices and the invoicing number describe the former part. Emptying m_invPartNumber
    // below also matters for the next part: readInvoicePartNumber() does nothing while a number is
    // held.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ce_sellprice, ce_sellprice_br, ce_inv_partnumber,
                                                           e_inv_partname})
        e->clear();
    m_busy = was;
    m_invPartNumber.clear();
    btn_partmod->setEnabled(false);
}

// The centre of the part lookup, reached from the button, from leaving the field, from a scan and
// after editing the article. It runs the search, takes over its results, then gathers what depends
// on the part: VAT code, sell price, place, billing data, supplier order and a first quantity.
void Trece_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    // Remembered because the search writes into the price field directly; the comparison further
    // down shows whether the amounts on screen still belong to the price.
    const Decimal priceBefore = num(ne_price);
    TItemFormContext ctx;
    // The search gets the form's own fields and fills price, rate, free stock and unit itself. Ids
    // come back in the context and have to be copied into the request afterwards.
    ctx.partEdit = ce_part;
    ctx.priceEdit = ne_price;
    ctx.taxEdit = ne_taxrate;
    ctx.freeEdit = ne_freesum;
    ctx.unitLookup = dbc_unit;
    ctx.customerId = m_r.supplierId;
    ctx.supplierId = m_r.partSearchSupplierId;
    ctx.stockId = dbc_stock->currentData().toInt();
    // Goods to a partner (kind 10) are priced with type 3, all others with the kind chosen in the
    // dialog or set in the system.
    ctx.priceType = m_r.destinationKind == 10 ? 3 : supplierPriceType();
    ctx.currencyId = m_r.currencyId;
    ctx.needChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    qiro::parts::MixSelectPart(dm, ctx, 2, chk_by_name, m_busy);
    m_r.partId = ctx.partId;
    // A part of a supplier's price list that has no article card yet is made from that
    // list when the line is written.
    if (ctx.partId <= 0 && ctx.supplierId > 0)
        m_supplierRefId = ctx.supplierId;
    else if (!m_uniqueSupplierParts)
        m_supplierRefId = 0;
    m_r.statCodeId = ctx.kshId;
    if (ctx.lastUnit > 0)
        m_r.unitId = ctx.lastUnit;
    // The amounts the search gave are in the unit it chose.
    m_unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_r.unitId;
    int taxId = ctx.taxId;
    // A VAT code not yet valid on the VAT date gives way to its predecessor.
    if (m_r.vatDate.isValid() && taxId > 0 && !dm->CheckTaxCodeValidOnDate(taxId, false, false, m_r.vatDate, 0)) {
        const QVariantMap old = RegisterQueryRow(
            QStringLiteral("select t.old_tax_id, ot.tax_value old_tax_value from taxcode t join taxcode ot on "
                           "ot.tax_id = t.old_tax_id where t.tax_id = :ptaxid"),
            {{QStringLiteral("ptaxid"), taxId}});
        // Without a predecessor the code found stays, although it is not valid on that date. With
        // one, the rate has to be shown here, because the search had filled in the rate of the
        // newer code.
        if (old.value(QStringLiteral("OLD_TAX_ID")).toInt() > 0) {
            taxId = old.value(QStringLiteral("OLD_TAX_ID")).toInt();
            setNum(ne_taxrate, Decimal::FromVariant(old.value(QStringLiteral("OLD_TAX_VALUE"))), 2);
        }
    }
    {
        m_busy = true;
        const auto idle = qScopeGuard([this] { m_busy = false; });
        // Three cases: export type 7 gets a rate of 0 and keeps the selected code, an exemption
        // that differs from the part's code brings its own code and rate, and otherwise the part's
        // code is selected with the rate already in the field. The busy flag keeps
        // vatCodeChanged() from recalculating in between.
        if (m_r.exportType == 7)
            setNum(ne_taxrate, Decimal(), 2);
        else if (const int exempt = importExemptionTaxId(taxId); exempt > 0 && exempt != taxId)
            showVatCode(exempt);
        else if (taxId > 0)
            inv::SelectByKey(lc_vat_code, taxId);
    }
    btn_partmod->setEnabled(m_r.partId > 0);
    // A part with an article card brings its own prices and invoicing number. One known just from
    // a supplier's list has no card to read, so the proposal in that list is used.
    if (m_r.partId > 0) {
        readSellPrice();
        readInvoicePartNumber();
    } else {
        readSupplierRefProposal();
    }
    // Opened first because storeChanged() may return without a decision, and the lock of the
    // former part must not remain.
    e_loc->setReadOnly(false);
    storeChanged();
    // Another price makes net, VAT and gross stale. They are emptied before totals() runs; with an
    // unchanged price, amounts entered earlier are kept.
    if (num(ne_price) != priceBefore) {
        ne_value->clear();
        ne_taxvalue->clear();
        ne_brutto->clear();
    }
    // Billing data is searched for goods of the default supplier into the stores of kinds 1 and 2
    // when the invoice number is known. It has to run before the order question below: a line
    // found may bring its supplier order, and the user is then not asked for one.
    if (m_r.partId > 0 && m_r.supplierId > 0 &&
        m_r.supplierId == dm->GetSysParamInt(QStringLiteral("def_sup")) &&
        (m_r.destinationKind == 1 || m_r.destinationKind == 2) && !m_r.invoiceNumber.trimmed().isEmpty())
        billingDataSearch();
    totals();
    // The invoice chosen before was searched for the former part.
    e_ref_invoice->clear();
    e_ref_invoice->SetCustomValue(QVariant());
    if (m_r.partId > 0 && m_r.supplierId > 0 && (m_r.destinationKind == 1 || m_r.destinationKind == 2) &&
        m_r.supplierOrderId <= 0)
        chooseSupplierOrder();
    // A part with no quantity yet starts at one piece, selected so that typing replaces it. A
    // quantity that is already there is kept, also when the part is exchanged for another.
    if (m_r.partId > 0 && num(ne_q).IsZero()) {
        setNum(ne_q, Decimal(1), 3);
        totals();
        ne_q->setFocus();
        ne_q->selectAll();
    }
}

void Trece_item_frm::chooseSupplierOrder()
{
    TReceiptOrderPick pick;
    // When no order is chosen nothing on the line changes, neither its quantity nor its price
    // kind.
    if (!ChooseReceiptSupplierOrder(this, m_r.partId, m_r.supplierId, dbc_unit->KeyValue().toInt(),
                                    m_r.rapidOrderNumber, pick))
        return;
    m_r.supplierOrderId = pick.supplierOrderId;
    // Remembered even when it equals the line's part; OK compares the two and changes the order
    // line when they differ.
    m_orderPartId = pick.partId;
    // A rush order's line is bought at the rush price, any other at the stock-filling one.
    if (pick.orderTypeId != 0) {
        m_orderTypeId = pick.orderTypeId;
        if (!rgrp_suplpricetype->isHidden())
            (m_orderTypeId == 7 || m_orderTypeId == 17 ? rb_rush : rb_stockfill)->setChecked(true);
    }
    Edit3->setText(pick.orderNumber);
    setNum(CurrencyEdit7, Decimal::FromDouble(pick.openQuantity), 3);
    // The line receives what the order still waits for, unless billing data gives it.
    if (m_r.billingDataId <= 0) {
        // For an order of 10 with 4 received the line proposes 6. quantityLeft() then brings the
        // amounts in step, since setting the field by code does not count as leaving it.
        setNum(ne_q, Decimal::FromDouble(pick.openQuantity), 4);
        quantityLeft();
    }
    Edit3->show();
    CurrencyEdit7->show();
}

void Trece_item_frm::listBuyerOrdersToReserve()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Called by EditReceiptItem() after the dialog has closed, also after a cancel. Price changes,
    // mere viewing and lines on goods received earlier bring no new stock to reserve and are left
    // out.
    if (!m_r.buyerOrderCheck || m_r.priceChangeMode || m_r.viewOnly || m_r.storeMoveId > 0 || !dm)
        return;
    QVariant doc;
    JsonNewObject(doc);
    // The names go out in this mixed spelling. JSON names are case-sensitive, so they must not be
    // tidied on one side alone.
    JsonPut(doc, QStringLiteral("pART_ID"), m_r.partId);
    JsonPut(doc, QStringLiteral("site_id"), m_r.siteId > 0 ? m_r.siteId : dm->OwnSiteId());
    JsonPut(doc, QStringLiteral("brand_id"), dm->OwnSiteData().brand_id);
    JsonPut(doc, QStringLiteral("pfree"), num(ne_freesum).ToDouble());
    JsonPut(doc, QStringLiteral("pQUANTITY"), num(ne_q).ToDouble());
    JsonPut(doc, QStringLiteral("psuporder"), m_r.supplierOrderId);
    JsonPut(doc, QStringLiteral("stock_id"), dbc_stock->currentData().toInt());
    TPartsServices::ShowBuyerOrdersToReserve(this, doc);
}

void Trece_item_frm::e_ref_invoiceButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    dm->ChooseReferenceInvoice(m_r.supplierId, 3, m_r.partId, riPartNumber(ce_part->text()), QString(), e_ref_invoice,
                               1);
    // A chosen invoice contradicts the tick "no previous invoice", so the tick goes. If the search
    // ended without a choice, it stays.
    if (e_ref_invoice->CustomValue().toInt() != 0)
        chk_not_prev_invoice->setChecked(false);
}

void Trece_item_frm::readSellPrice()
{
    // Saved and restored, not simply cleared, because the constructor calls this while it is busy
    // itself. The guard also restores the flag when a query throws.
    const bool was = m_busy;
    m_busy = true;
    const auto restore = qScopeGuard([this, was] { m_busy = was; });
    const QVariantMap group = RegisterQueryRow(
        QStringLiteral("select sellpricemod_at_receive from artgroup g, article a where g.artgroup_id = a.artgroup_id "
                       "and a.art_id = :artid"),
        {{QStringLiteral("artid"), m_r.partId}});
    // Any non-empty flag in the part group ticks the box. The signal this sends finds m_busy set,
    // so the user's handler changes just the lock state.
    chk_sellprice->setChecked(!group.value(QStringLiteral("SELLPRICEMOD_AT_RECEIVE")).isNull() &&
                              !group.value(QStringLiteral("SELLPRICEMOD_AT_RECEIVE")).toString().isEmpty());
    const QVariantMap price = RegisterQueryRow(
        QStringLiteral("select sellprice_n(a.art_id, sysdate) sellprice , nvl(a.margin_id, "
                       "get_artgroup_margin(a.artgroup_id) ) margin_id  from article a where a.art_id = :artid"),
        {{QStringLiteral("artid"), m_r.partId}});
    const Decimal sell = Decimal::FromVariant(price.value(QStringLiteral("SELLPRICE")));
    if (!gb_sellprice->isHidden())
        inv::SelectByKey(cdb_margin, price.value(QStringLiteral("MARGIN_ID")).toInt() > 0
                                         ? price.value(QStringLiteral("MARGIN_ID"))
                                         : QVariant());
    // Skipped when the box shows and the part has no sell price, so no zero is written into the
    // field; a margin can then propose a price.
    if (!(!gb_sellprice->isHidden() && sell.IsZero())) {
        setNum(ce_sellprice, sell, 2);
        // sellNetLeft() returns at once while the form is busy, so the flag goes back to the
        // caller's state for this one call and is raised again after it.
        m_busy = was;
        sellNetLeft();
        m_busy = true;
    }
    // The price to compare with at OK and to return to when the tick is taken away. A zero is not
    // remembered as an original price.
    if (!sell.IsZero())
        m_originalSellPrice = sell;
    m_busy = was;
    sellPriceEditable();
}

void Trece_item_frm::sellPriceEditable()
{
    // Four things must come together: the tick, a box that shows, the right to edit parts and an
    // editable line. The read-only state set from this is what marginChosen(),
    // marginValueChanged() and writeSellPrice() take as their permission.
    const bool editable = chk_sellprice->isChecked() && !gb_sellprice->isHidden() && HasRight(QStringLiteral("part_edit"), false) &&
                          m_r.editable;
    cdb_margin->setEnabled(editable);
    for (TZCustomNumEdit *e : {e_marginvalue, ce_sellprice, ce_sellprice_br})
        e->setReadOnly(!editable);
    // While values are being loaded, only the locks are set; the prices themselves are left alone.
    if (m_busy)
        return;
    // Taking the tick away brings back the original price, and the change is forgotten. Setting it
    // proposes a price from the selected margin at once.
    if (!editable) {
        setNum(ce_sellprice, m_originalSellPrice, 2);
        sellNetLeft();
    } else {
        marginChosen();
    }
}

void Trece_item_frm::marginChosen()
{
    // A proposal needs a margin and a purchase price other than zero. Without them the sell price
    // on screen stays.
    if (m_busy || gb_sellprice->isHidden() || ce_sellprice->isReadOnly() || cdb_margin->currentData().toInt() <= 0 ||
        num(ne_price).IsZero())
        return;
    const QVariantMap margin =
        RegisterQueryRow(QStringLiteral("select margin_value, nvl(margin_value_rush, margin_value) margin_value_rush "
                                        "from margin where margin_id = :m"),
                         {{QStringLiteral("m"), cdb_margin->currentData().toInt()}});
    // A margin without a rush value of its own serves rush orders with its usual one.
    const bool rush = !rgrp_suplpricetype->isHidden() && rb_rush->isChecked();
    const QString column = rush ? QStringLiteral("MARGIN_VALUE_RUSH") : QStringLiteral("MARGIN_VALUE");
    setNum(e_marginvalue, Decimal::FromVariant(margin.value(column)), 2);
    marginValueChanged();
}

void Trece_item_frm::marginValueChanged()
{
    // Percentages from 0 to below 100 are accepted. At 100 the division below would be by zero,
    // and above it the price would turn negative.
    const Decimal percent = num(e_marginvalue);
    if (m_busy || gb_sellprice->isHidden() || ce_sellprice->isReadOnly() || num(ne_price).IsZero() ||
        percent < Decimal() || percent >= Decimal(100))
        return;
    // The sell price the margin gives on the purchase price in the home currency.
    const Decimal homePrice = m_r.rate == 1 || m_r.rate == 0
                                  ? num(ne_price)
                                  : Decimal::FromDouble(ConvertFromCurrency(num(ne_price).ToDouble(), m_r.rate));
    // The margin is a share of the sell price, not a mark-up on the purchase price: 80 at 20
    // percent gives 80 / (1 - 0.20) = 100, of which 20 is the margin. A mark-up would have given
    // 96.
    setNum(ce_sellprice, (homePrice / (Decimal(1) - percent / Decimal(100))).Rounded(m_homeDecimals), m_homeDecimals);
    sellNetLeft();
}

void Trece_item_frm::sellNetLeft()
{
    if (m_busy)
        return;
    const Decimal rate = num(ne_taxrate);
    const Decimal net = num(ce_sellprice);
    // 100.00 at a rate of 27 shows 127.00; without a rate net and gross are equal.
    setNum(ce_sellprice_br, rate.IsZero() ? net : (net * (Decimal(1) + rate / Decimal(100))).Rounded(2), 2);
}

void Trece_item_frm::sellGrossLeft()
{
    if (m_busy)
        return;
    const Decimal rate = num(ne_taxrate);
    const Decimal gross = num(ce_sellprice_br);
    // The reverse of sellNetLeft(), rounded to 2 decimals, so a round trip need not end at the
    // same number: a gross of 10.00 at 27 gives a net of 7.87, and that net gives back 9.99. The
    // handlers therefore do not call one another.
    setNum(ce_sellprice, rate.IsZero() ? gross : (gross / (Decimal(1) + rate / Decimal(100))).Rounded(2), 2);
}

void Trece_item_frm::writeSellPrice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Runs from bOkClick() after the line itself has gone through, and by then a part made from a
    // supplier's list has its article id. An unchanged or zero price, or a field the user may not
    // edit, writes nothing; a margin chosen without changing the price is not saved either.
    const Decimal sell = num(ce_sellprice);
    if (!dm || gb_sellprice->isHidden() || ce_sellprice->isReadOnly() || m_r.partId <= 0 || sell.IsZero() ||
        sell == m_originalSellPrice)
        return;
    // The price and the part's margin in one block: both or neither.
    TZRpcClientDBQuery block;
    block.SetSession(RegisterSession());
    block.SetSql({QStringLiteral("begin insert_sellprice(pid => :pid, partid => :artid, psell_price => :price, pmargin "
                                 "=> :margin, pusr_id => :pusr_id, pcommit => 'y'); update article set margin_id = "
                                 ":margin where art_id = :artid; commit; end;")});
    SetRegisterParam(block, QStringLiteral("pid"), QVariant());
    SetRegisterParam(block, QStringLiteral("artid"), m_r.partId);
    SetRegisterParam(block, QStringLiteral("price"), sell.ToDouble());
    // Without a selected margin a null goes out, and the update in the same block then empties the
    // article's margin.
    SetRegisterParam(block, QStringLiteral("margin"),
                     cdb_margin->currentData().toInt() > 0 ? cdb_margin->currentData() : QVariant());
    SetRegisterParam(block, QStringLiteral("pusr_id"), dm->LoggedUserData().id);
    block.ExecSQL();
    // On systems of type 4 and 5 the article is passed on after its price was written; a line
    // without a new sell price does not get this far.
    if (const int system = dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")); system == 4 || system == 5)
        RunRegisterProc(QStringLiteral("send_article_to_vuv"), {{QStringLiteral("pid"), m_r.partId}});
}

void Trece_item_frm::lockAmounts(bool locked)
{
    // Kept beyond the fields themselves, because showAmounts() sets the gross field's lock anew
    // each time and would otherwise open it.
    m_amountsLocked = locked;
    for (TZCustomNumEdit *e : {ne_price, ne_value, ne_brutto})
        e->setReadOnly(locked);
    ne_taxvalue->setReadOnly(locked || m_r.import);
}

void Trece_item_frm::billingDataSearch()
{
    const QVariantMap found = RunRegisterProc(
        QStringLiteral("FIND_BILLING_DATA_ITEM"),
        {{QStringLiteral("billnumber"), m_r.invoiceNumber.trimmed()},
         {QStringLiteral("artnumber"), riPartNumber(ce_part->text())},
         {QStringLiteral("def_suplier"), m_r.supplierId},
         {QStringLiteral("temphead"), m_r.headId}},
        {QStringLiteral("billingdataid"), QStringLiteral("shipmentnumber"), QStringLiteral("invoicenumber"),
         QStringLiteral("orderreferenc_num"), QStringLiteral("invq"), QStringLiteral("netprice"),
         QStringLiteral("suporder"), QStringLiteral("supordnum")});
    // An id of 0 or less means no match. The line is then treated as a free one: amounts unlocked,
    // no supplier order, shipment number open for typing. ce_partButtonClick() will go on to offer
    // the supplier's open orders.
    m_r.billingDataId = found.value(QStringLiteral("billingdataid")).toInt();
    if (m_r.billingDataId <= 0) {
        m_r.billingDataId = 0;
        lockAmounts(false);
        m_r.supplierOrderId = 0;
        Edit3->hide();
        CurrencyEdit7->hide();
        e_bdata_szallev->setReadOnly(false);
        return;
    }
    // The numbers the caller gave are replaced only by those of a line found.
    e_bdata_szallev->setText(found.value(QStringLiteral("shipmentnumber")).toString());
    e_sup_inv_number->setText(found.value(QStringLiteral("invoicenumber")).toString());
    m_r.orderReferenceNumber = found.value(QStringLiteral("orderreferenc_num")).toString();
    setNum(ne_q, Decimal::FromVariant(found.value(QStringLiteral("invq"))), 3);
    setNum(ne_price, Decimal::FromVariant(found.value(QStringLiteral("netprice"))), 4);
    // The order matters: priceLeft() recalculates and may open the net field in some countries, so
    // the lock has to come after it to hold.
    priceLeft();
    lockAmounts(true);
    // An order named by the billing data is taken as it is; its id above 0 keeps
    // chooseSupplierOrder() from being asked afterwards.
    m_r.supplierOrderId = found.value(QStringLiteral("suporder")).toInt();
    if (m_r.supplierOrderId > 0) {
        Edit3->setText(found.value(QStringLiteral("supordnum")).toString().trimmed());
        Edit3->show();
    }
    e_bdata_szallev->setReadOnly(true);
}

void Trece_item_frm::btn_billing_dataClick()
{
    if (btn_billing_data->isHidden())
        return;
    TBillingDataRequest request;
    request.owner = this;
    // The search starts from the number alone, cut from the text of the part field, and lists what
    // has not been received yet.
    request.articleNumber = riPartNumber(ce_part->text());
    request.singleChoice = true;
    request.importAllowed = false;
    request.notReceived = true;
    request.searchAtOnce = true;
    // Two rows chosen are no link: only exactly one is taken.
    if (!TPartsServices::ShowBillingData(request) || request.chosen.size() != 1)
        return;
    const int billing = request.chosen.first();
    // The link is made on the server right here and not at OK. The procedure returns the price and
    // the shipment number; the store move is passed as null when the line is not on one.
    const QVariantMap linked = RunRegisterProc(
        QStringLiteral("update_storemove_billing_data"),
        {{QStringLiteral("pstoremove_id"), m_r.storeMoveId > 0 ? QVariant(m_r.storeMoveId) : QVariant()},
         {QStringLiteral("pbilling_data_id"), billing},
         {QStringLiteral("prate"), m_r.rate}},
        {QStringLiteral("pprice"), QStringLiteral("shipmentnumber")});
    m_r.billingDataId = billing;
    setNum(ne_price, Decimal::FromVariant(linked.value(QStringLiteral("pprice"))), 4);
    e_bdata_szallev->setText(linked.value(QStringLiteral("shipmentnumber")).toString());
    e_bdata_szallev->setReadOnly(true);
    btn_billing_data->hide();
    // As after a found billing line, the amounts are recalculated first and locked afterwards.
    priceLeft();
    lockAmounts(true);
}

void Trece_item_frm::readInvoicePartNumber()
{
    // A number already held, chosen or read earlier, is not overwritten. Typing another part
    // clears it, and the next call asks again.
    if (p_inv_partnumber->isHidden() || !m_invPartNumber.isEmpty() || m_r.partId <= 0)
        return;
    QVariant filter;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("art_id"), m_r.partId);
    const QVariant answer = RegisterSession()->Call(QStringLiteral("stock.get_invoice_partnumber"), {filter});
    TZRpcClientDBDataset numbers;
    numbers.LoadJsonResult(JsonReadVar(answer, QStringLiteral("artnumber")));
    // Of several numbers the first one is proposed; an empty answer leaves the fields as they are.
    if (numbers.Active() && !numbers.IsEmpty()) {
        numbers.First();
        const bool was = m_busy;
        m_busy = true;
        const auto value = [&numbers](const char *name) {
            const TField *field = numbers.FindField(QString::fromLatin1(name));
            return field ? field->Value().toString() : QString();
        };
        m_invPartNumber = value("part_number");
        ce_inv_partnumber->setText(m_invPartNumber);
        e_inv_partname->setText(value("DESCRIPTION"));
        m_busy = was;
    }
    // Either side can make the number compulsory: the request for the whole line, or the server
    // for this part. The mark is what OK checks on the panel.
    const bool needed =
        m_r.invPartNumberRequired || !JsonReadVar(answer, QStringLiteral("need_inv_partnumber")).toString().isEmpty();
    for (TZComboEdit *edit : {ce_inv_partnumber, e_inv_partname})
        if (TZCustomRequiredField *mark = GetRequiredField(edit))
            mark->SetRequired(needed);
}

void Trece_item_frm::invPartNumberButtonClick(TZComboEdit *edit)
{
    if (edit->isReadOnly())
        return;
    TInvoicePartNumberChoice choice;
    choice.owner = this;
    choice.partNumber = ce_inv_partnumber->text().trimmed();
    choice.searchName = e_inv_partname->text().trimmed();
    choice.artId = m_r.partId;
    // Closing the search without a number leaves the typed text in place, but it stays
    // unconfirmed.
    if (!TPartsServices::ChooseInvoicePartNumber(choice) || choice.chosenNumber.isEmpty())
        return;
    const bool was = m_busy;
    m_busy = true;
    // This value is what OK writes; the two fields only show it. The fields are filled by code,
    // which does not raise textEdited, so the handler that clears the value is not started.
    m_invPartNumber = choice.chosenNumber;
    ce_inv_partnumber->setText(choice.chosenNumber);
    e_inv_partname->setText(choice.chosenDescription);
    m_busy = was;
}

void Trece_item_frm::btn_partmodClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !HasRight(QStringLiteral("part_edit"), true))
        return;
    const QString number = riPartNumber(ce_part->text());
    // Where the part cannot change (none found yet, line not editable, part field locked), the
    // button just opens the part information, with an empty number if no part is known. Otherwise
    // the article can be edited.
    if (m_r.partId <= 0 || !m_r.editable || !ce_part->isEnabled()) {
        dm->ShowPartInfoSearch(m_r.partId > 0 ? number : QString());
        return;
    }
    TArticleMasterEdit request;
    request.owner = this;
    request.partNumber = number;
    // The supplier the search is limited to comes first, then the line's supplier if part numbers
    // are unique per supplier, and 0 when neither applies.
    request.supplierId = m_r.partSearchSupplierId > 0 ? m_r.partSearchSupplierId
                         : dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")) ? m_r.supplierId
                                                                                                    : 0;
    request.articleId = m_r.partId;
    request.price = num(ne_price).ToDouble();
    if (!TPartsServices::EditArticleMaster(request) || request.partText.trimmed().isEmpty())
        return;
    // The number may have been changed, so the part is looked up again with its new text; price,
    // VAT code, unit and place are renewed on the way.
    ce_part->setText(request.partText.trimmed());
    ce_partButtonClick();
}

int Trece_item_frm::supplierPriceType() const
{
    // With the box hidden its buttons are no choice of the user's, and the system's price type is
    // used unchanged.
    if (rgrp_suplpricetype->isHidden())
        return m_systemPriceType;
    return qiro::parts::ReceiptSupplierPriceType(m_systemPriceType, rb_rush->isChecked());
}

void Trece_item_frm::fillMargins(int selected)
{
    const bool was = m_busy;
    m_busy = true;
    const auto restore = qScopeGuard([this, was] { m_busy = was; });
    // On a rush purchase the groups show their rush description, or the usual one if they have
    // none. Refilling the list changes its selection, which under m_busy starts no new price
    // proposal.
    inv::FillComboFromQuery(cdb_margin,
                            QStringLiteral("select margin_id, %1 description from margin where deleted is null "
                                           "order by margin_id")
                                .arg(rb_rush->isChecked() ? QStringLiteral("nvl(rush_description, description)")
                                                          : QStringLiteral("description")),
                            "MARGIN_ID", "DESCRIPTION", true);
    inv::SelectByKey(cdb_margin, selected > 0 ? QVariant(selected) : QVariant());
}

void Trece_item_frm::marginMaster()
{
    // The margin groups open on the current one; the list is read again and the group
    // chosen there is taken.
    const int chosen = TPartsServices::ChooseMargin(this, cdb_margin->currentData().toInt(), true, true);
    // fillMargins() is silent, so the price proposal for the chosen group has to be started
    // separately.
    fillMargins(chosen);
    marginChosen();
}

void Trece_item_frm::priceTypeClicked()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The list is renewed even when there is no part yet, because its descriptions depend on the
    // price kind; the current group is kept by its id.
    fillMargins(cdb_margin->currentData().toInt());
    if (!dm || m_busy || m_r.partId <= 0)
        return;
    const QVariantMap price = RunRegisterProc(QStringLiteral("get_supplier_price"),
                                              {{QStringLiteral("artid"), m_r.partId},
                                               {QStringLiteral("arnum"), riPartNumber(ce_part->text())},
                                               {QStringLiteral("psup"), dm->GetSysParamInt(QStringLiteral("def_sup"))},
                                               {QStringLiteral("pricetype"), supplierPriceType()},
                                               {QStringLiteral("pdec"), m_r.currencyDecimals},
                                               {QStringLiteral("pcurrency"), m_r.currencyId}},
                                              {QStringLiteral("result")});
    setNum(ne_price, Decimal::FromVariant(price.value(QStringLiteral("result"))), 4);
    // Besides the amounts this also renews the sell price when that is ticked, and marginChosen()
    // then takes the margin value of the kind just selected.
    priceLeft();
}

bool Trece_item_frm::reclamationWanted() const
{
    // A quantity left in a box that has since been hidden does not count, so changing to another
    // store withdraws the split.
    return !grp_alt_stock->isHidden() && !num(ne_q_x).IsZero();
}

void Trece_item_frm::showReclamationBox()
{
    // The share can be split off from a written line into an ordinary store (type 1) of kinds 1
    // and 2. Lines on earlier moves, price changes, viewing and quick entry have no split.
    const bool show = m_r.tempId != 0 && m_r.storeMoveId <= 0 &&
                      (m_r.destinationKind == 1 || m_r.destinationKind == 2) && !m_r.priceChangeMode &&
                      !m_r.viewOnly && !m_r.quickMode && !dbc_stock->isHidden() && dbc_stock->currentData().toInt() > 0 &&
                      riStoreType(dbc_stock->currentData().toInt()) == 1;
    grp_alt_stock->setVisible(show);
    // The target stores are read once, at the first showing. Later changes of store only show or
    // hide the box and keep what was chosen in it.
    if (!show || dbc_stock_x->count() > 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int site = m_r.siteId > 0 ? m_r.siteId : (dm ? dm->OwnSiteId() : 1);
    const bool was = m_busy;
    m_busy = true;
    // Lists the stores of type 4 of the site, with stores without a site counted in as for the
    // main list.
    inv::FillComboFromQuery(dbc_stock_x,
                            QStringLiteral("select stock_id, name from stock where deleted is null and storetype_id = "
                                           "4 and nvl(site_id, %1) = %1 order by stock_id")
                                .arg(site),
                            "STOCK_ID", "NAME", true);
    m_busy = was;
}

void Trece_item_frm::reclamationStoreChanged()
{
    const int stock = dbc_stock_x->currentData().toInt();
    if (m_r.partId <= 0 || stock <= 0)
        return;
    const QVariantMap s = RegisterQueryRow(
        QStringLiteral("select s.location, s.quantyty from store s where s.art_id = :artid and s.stock_id = :stid "
                       "order by s.store_id desc"),
        {{QStringLiteral("artid"), m_r.partId}, {QStringLiteral("stid"), stock}});
    if (!m_busy)
        ne_loc_x->setText(s.value(QStringLiteral("LOCATION")).toString());
    // The same rule as for the main locator: a part on stock at a known place stays there, an
    // empty place may be renamed.
    ne_loc_x->setReadOnly(!ne_loc_x->text().trimmed().isEmpty() &&
                          !Decimal::FromVariant(s.value(QStringLiteral("QUANTYTY"))).IsZero());
}

bool Trece_item_frm::reclamationQuantityFits()
{
    if (grp_alt_stock->isHidden())
        return true;
    // Compared without signs, so a return of -5 can hold a share of -3. The tolerance of 0.001
    // lets 5.001 of 5 pass and refuses 5.002.
    if (num(ne_q_x).Abs() > num(ne_q).Abs() + Decimal::FromString(u"0.001")) {
        qiro::parts::RefuseLine(1004387, "Hibás mennyiség!", ne_q_x);
        return false;
    }
    return true;
}

void Trece_item_frm::scanned(const QString &code)
{
    // A code containing NUM carries a quantity: the digits behind it are taken, so NUM12 sets 12.
    // The line is then recalculated and confirmed as if OK had been pressed.
    if (code.contains(QLatin1String("NUM"))) {
        bool ok = false;
        const Decimal quantity = Decimal::FromString(code.mid(code.indexOf(QLatin1String("NUM")) + 3).trimmed(), &ok);
        if (!ok) {
            AppMessageDlg(QStringLiteral("Hibás szám!"), mtWarning, mbOK);
            return;
        }
        setNum(ne_q, quantity, 4);
        quantityLeft();
        bOkClick();
        return;
    }
    // A part code is taken while the part field is empty and open. A second part scanned onto a
    // filled line is ignored and does not replace the first.
    if (!ce_part->text().trimmed().isEmpty() || !ce_part->isEnabled())
        return;
    QString number;
    BarcodeToPartNumber(code, true, number);
    if (number.trimmed().isEmpty())
        return;
    // Setting the text does not search by itself; barcodeSuffix() does the lookup and the steps
    // that follow a scanned number.
    ce_part->setText(number);
    barcodeSuffix();
}

// Checks the line before it is written and stops at the first failure, so the user gets one
// message with the field it concerns. Besides answering, it fills existingItemId in the request.
// Quick lines do not come here.
bool Trece_item_frm::verify(int destinationType, int destinationId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    using qiro::parts::RefuseLine;
    // A part without an article id is accepted if it comes from a supplier's list; bOkClick()
    // turns it into an article before writing.
    if ((m_r.partId < 1 && m_supplierRefId <= 0) || ce_part->text().trimmed().isEmpty()) {
        RefuseLine(1003456, "Nincs cikk kiválasztva!", ce_part);
        return false;
    }
    if (dbc_stock->isVisibleTo(this) && dbc_stock->isEnabled() && (destinationType == 1 || destinationType == 4) &&
        destinationId <= 0) {
        RefuseLine(1011552, "Nincs raktár kiválasztva!", dbc_stock);
        return false;
    }
    if (reclamationWanted() && dbc_stock_x->currentData().toInt() <= 0) {
        RefuseLine(1011552, "Nincs raktár kiválasztva!", dbc_stock_x);
        return false;
    }
    if (dm && m_r.partId > 0) {
        if ((destinationType == 1 || destinationType == 4) && !dm->CheckArtGroupStock(m_r.partId, destinationId))
            return false;
        if (!dm->CheckExciseStockArticle(m_r.partId, destinationId, riPartNumber(ce_part->text()),
                                         dbc_stock->currentText()))
            return false;
        const int found =
            dm->FindMoveTempItem(m_r.headId, m_r.partId, 1, m_r.supplierOrderId, 0, destinationType, destinationId);
        // The line being edited finds itself and is not a duplicate of itself. Another line with
        // the same part, order and destination is remembered for the caller and announced, but
        // does not stop the user.
        m_r.existingItemId = found == m_r.tempId ? 0 : found;
        if (m_r.existingItemId > 0)
            AppMessageDlg(PartsText(1003584, "A cikk már szerepel a bizonylaton!"), mtInformation, mbOK);
    }
    if (lc_vat_code->currentData().toInt() <= 0) {
        RefuseLine(1004452, "Nincs ÁFA kód kiválasztva!", lc_vat_code);
        return false;
    }
    const TReceiptAmounts a = amounts();
    if (!m_r.priceChangeMode && !m_r.viewOnly) {
        bool quantityOk = !a.quantity.IsZero();
        // A return may take at most what is free: with 5 free, -5 passes (0 left) and -6 is
        // refused. A line on an earlier move is measured against that move's open quantity in
        // place of the stock.
        if (quantityOk && m_r.storeMoveId <= 0)
            quantityOk = !(a.quantity + num(ne_freesum) < Decimal());
        if (quantityOk && m_r.storeMoveId > 0)
            quantityOk = qiro::parts::ReceiptQuantityFitsMove(a.quantity, m_openQuantity);
        if (!quantityOk) {
            RefuseLine(1004387, "Hibás mennyiség!", ne_q);
            return false;
        }
        // Destination checks are for goods that are being put somewhere now. A line on an earlier
        // move has its place already, and its fields are locked.
        if (m_r.storeMoveId <= 0) {
            if (dbc_stock->isVisibleTo(this) && dbc_stock->isEnabled() && dbc_stock->currentData().toInt() <= 0) {
                RefuseLine(1004423, "Nincs raktár megadva!", dbc_stock);
                return false;
            }
            if (e_cus->isVisibleTo(this) && m_r.supplierId == 0) {
                RefuseLine(1004409, "Nincs partner kiválasztva!", e_cus);
                return false;
            }
            if (dm && dm->GetSysParamFlag(QStringLiteral("need_locator")) && e_loc->isEnabled() &&
                e_loc->text().trimmed().isEmpty()) {
                RefuseLine(1011555, "Nincs polc megadva!", e_loc);
                return false;
            }
            // Where each place holds one part, another part's place is refused while it is
            // on stock there and asked about otherwise.
            if (e_loc->isEnabled() && !e_loc->text().trimmed().isEmpty() &&
                !qiro::parts::CheckDestinationLocator(e_loc, destinationId, m_r.partId))
                return false;
            if (dm && (destinationType == 1 || destinationType == 4) && !e_loc->text().trimmed().isEmpty() &&
                dm->CheckInventoryLocationBusy(destinationId, e_loc->text().trimmed()) != 0)
                return false;
        }
    }
    const int supplierPrice = dm ? dm->GetSysParamInt(QStringLiteral("supplier_price")) : 0;
    // A zero price passes when the system has a supplier price type set and the line is not part
    // of an invoice; an invoice line always needs a price.
    if ((supplierPrice == 0 || m_r.invoiceMode) && a.price.IsZero()) {
        RefuseLine(1004419, "Nulla ár nem megengedett!", ne_price);
        return false;
    }
    if (m_r.invoiceMode) {
        // Yes leads back to the net field to correct it, No accepts the difference and goes on.
        if (!qiro::parts::ReceiptNetMatchesPrice(a) &&
            AppMessageDlg(
                PartsText(1003533, "A nettó érték eltér az egységár és a mennyiség szorzatától! Javítja?"),
                mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
            ne_value->setFocus();
            return false;
        }
        // Here the answers mean the reverse of the question before: Yes accepts the VAT as typed,
        // No returns to the line. The message shows the typed amount next to net * rate / 100.
        if (!qiro::parts::ReceiptVatPlausible(a) &&
            AppMessageDlg(
                FormatB(PartsText(1003799, "Az ÁFA érték (%s) eltér a számítottól (%s)! Elfogadja?"),
                        {a.vat.ToString(), (a.net * a.taxRate / Decimal(100)).ToString()}),
                mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
            ne_value->setFocus();
            return false;
        }
    }
    return true;
}

void Trece_item_frm::sellPriceAlarms(const TReceiptAmounts &a)
{
    // The caller has made sure that there is a data module. The messages inform and do not hold
    // the line back.
    Tdata_mod *dm = Tdata_mod::Instance();
    const Decimal sell = num(ce_sellprice);
    if (dm->GetSysParamFlag(QStringLiteral("sell_price_alarm")) && sell.IsZero())
        AppMessageDlg(PartsText(1011995, "A cikknek nincs eladási ára!"), mtWarning, mbOK);
    // The sell price is in the home currency: the margin is measured on the price
    // converted at the line's rate.
    const Decimal rate = Decimal::FromDouble(m_r.rate);
    const Decimal price = rate.IsZero() ? a.price : a.price * rate;
    // Here profit is measured on the purchase price, unlike the margin groups, which take it from
    // the sell price. Bought at 100 and sold at 110 it is 10 percent, so a limit of 15 warns. A
    // limit of 0 switches the alarm off, and prices of zero are not judged.
    const Decimal percent = Decimal::FromDouble(dm->GetSysParamFloat(QStringLiteral("sell_price_alarm_percent")));
    if (percent > Decimal() && sell > Decimal() && price > Decimal() &&
        percent > (sell - price) / price * Decimal(100))
        AppMessageDlg(FormatB(PartsText(2001938, "A várható nyereség kisebb, mint %d százalék!"),
                              {int(std::lround(percent.ToDouble()))}),
                      mtWarning, mbOK);
}

// Confirms the line, from the button, the keypad plus, a scan or the automatic opening. Each
// refusal returns with the dialog still open; accept() is reached through the local function
// "confirmed" and nowhere else in this form. Everything that can still refuse comes before the
// write of the line.
void Trece_item_frm::bOkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !bOk->isEnabled())
        return;
    // Moving the focus ends the editing of the current field, so its handler recalculates before
    // the amounts are read. A dialog confirming itself unseen has no such field; totals() covers
    // that case.
    if (isVisible())
        bOk->setFocus();
    totals();
    int destinationType = 0, destinationId = 0;
    if (m_r.destinationKind == 1 || m_r.destinationKind == 2) {
        // The line goes in as the kind of its store (a consignment store's is 4).
        destinationId = dbc_stock->currentData().toInt();
        destinationType = destinationId > 0 ? riStoreType(destinationId) : 0;
    } else if (m_r.destinationKind == 10) {
        // For kind 10 the destination is a partner: type 6 with the supplier's id. Other kinds
        // outside 1 and 2 leave type and id at 0.
        destinationType = 6;
        destinationId = m_r.supplierId;
    }
    TReceiptAmounts a = amounts();
    if (m_r.destinationKind == 1 || m_r.destinationKind == 2)
        sellPriceAlarms(a);
    // Goods received without an invoice (kind 2) may go in with a negative quantity if security is
    // off, or if the user has the full supply right and is not limited to positive quantities.
    if (m_r.destinationKind == 2 && a.quantity < Decimal() && dm->GetSysParamFlag(QStringLiteral("use_security")) &&
        (HasRight(QStringLiteral("only_positive_supply"), false) || !HasRight(QStringLiteral("supply_all"), false))) {
        qiro::parts::RefuseLine(1013105, "Nincs joga negatív számla nélküli bevételezéshez!", ne_q);
        return;
    }
    // A hidden group has nothing to say, and the negative marker in the request must not be
    // overwritten with 0.
    if (e_ref_invoice->isVisibleTo(this))
        m_r.referenceInvoiceId = e_ref_invoice->CustomValue().toInt();
    // A positive line credits nothing.
    if (a.net > Decimal())
        m_r.referenceInvoiceId = m_r.referenceInvoiceId < 0 ? m_r.referenceInvoiceId : 0;
    // The Hungarian rule for credits: a negative net needs either the invoice it corrects or the
    // statement that there is none. A line whose reference fields are hidden is not asked.
    if (dm->LocalityVersion() == QLatin1String("HU") && a.net < Decimal() && e_ref_invoice->isVisibleTo(this) &&
        m_r.referenceInvoiceId <= 0 && !chk_not_prev_invoice->isChecked()) {
        qiro::parts::RefuseLine(1013175, "Jóváíró tételhez meg kell adni az előzmény számlát!", e_ref_invoice);
        return;
    }
    if (!m_r.quickMode && !verify(destinationType, destinationId))
        return;
    // Viewing ends here, before anything is written.
    if (m_r.viewOnly && !m_r.priceChangeMode)
        return;
    // A quick line keeps the text as its part number.
    const QString partNumber = m_r.quickMode ? ce_part->text().trimmed() : riPartNumber(ce_part->text());
    const QString partName = m_r.quickMode ? QString() : riPartName(ce_part->text());
    const QString storeName = m_r.destinationKind == 1 || m_r.destinationKind == 2 ? dbc_stock->currentText()
                              : m_r.destinationKind == 10                          ? e_cus->text()
                                                                                   : QString();
    // Fixed before the write, because the write gives the request its line id and a new line could
    // not be recognised afterwards.
    const bool newLine = m_r.tempId == 0;
    // The common end of all three ways through this method. It stores the price kind, writes the
    // sell price, brings the caller's list up to date and closes the dialog, in that order.
    const auto confirmed = [&](bool split) {
        m_r.supplierPriceType = rb_rush->isChecked() ? 1 : 0;
        writeSellPrice();
        // A split line is two lines now: the caller reads them again instead.
        if (!split)
            updateCallerRows(newLine, partNumber, partName, destinationType, destinationId, storeName);
        accept();
    };
    // The home amounts: the price exact, net and VAT at the home decimals; with rate 1
    // as typed.
    const Decimal rate = Decimal::FromDouble(m_r.rate);
    // At rate 0 or 1 the home amounts equal the amounts of the line's currency, with no rounding
    // added.
    Decimal homePrice = a.price, homeNet = a.net, homeVat = a.vat;
    if (!rate.IsZero() && rate != Decimal(1)) {
        homePrice = Decimal::FromDouble(ConvertFromCurrency(a.price.ToDouble(), m_r.rate));
        homeNet = Decimal::FromDouble(ConvertFromCurrency(a.net.ToDouble(), m_r.rate)).Rounded(m_homeDecimals);
        homeVat = Decimal::FromDouble(ConvertFromCurrency(a.vat.ToDouble(), m_r.rate)).Rounded(m_homeDecimals);
    }
    // A quick line is not sent to the server as a line; it ends up in the caller's rows, where
    // updateCallerRows() appends or edits it.
    if (m_r.quickMode) {
        confirmed(false);
        return;
    }
    // A price change goes to the store move through its own procedure, with the price in both
    // currencies. Quantity and place are not sent. Of the server's errors, two known codes get a
    // message and leave the dialog open; others are passed on.
    if (m_r.priceChangeMode) {
        try {
            RunRegisterProc(QStringLiteral("PRICEMOD_STOREMOVE"), {{QStringLiteral("pid"), m_r.tempId},
                                                                  {QStringLiteral("price"), homePrice.ToDouble()},
                                                                  {QStringLiteral("psite"), dm->OwnSiteId()},
                                                                  {QStringLiteral("artid"), m_r.partId},
                                                                  {QStringLiteral("pcurr_price"), a.price.ToDouble()}});
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code == -20122)
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1011361,
                                                 PartsText(1011361, "Negatív készlet: %s"));
            else if (code == -20100)
                AppMessageDlg(PartsText(1011476, "Zárás megsértése"), mtWarning, mbOK);
            else
                throw;
            return;
        }
        confirmed(false);
        return;
    }
    // A part from a supplier's list gets its article now. The new id stays in the request, so a
    // second OK after a later refusal does not ask for it again.
    if (m_r.partId <= 0) {
        int discountId = 0, marketingId = 0;
        m_r.partId = dm->ResolveItemArticle(m_supplierRefId, 0, partNumber, nullptr, discountId, marketingId);
        if (m_r.partId <= 0)
            return;
    }
    // The order line names the part that arrived when it was ordered under another.
    if (m_r.supplierOrderId > 0 && m_orderPartId > 0 && m_orderPartId != m_r.partId) {
        // The two known refusals are shown to the user and the line is still written afterwards;
        // any other error ends the confirmation.
        try {
            RunRegisterProc(QStringLiteral("change_suplier_order_orticle"),
                            {{QStringLiteral("part_id"), m_r.partId},
                             {QStringLiteral("psupplier_order_id"), m_r.supplierOrderId}});
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code == -20100)
                AppMessageDlg(PartsText(1011476, "Zárás megsértése"), mtWarning, mbOK);
            else if (code == -20010)
                Tdata_mod::ShowOraErrorFormatted(
                    e.Message(), code, 1012608,
                    PartsText(1012608, "A rendeléstétel cikke nem cserélhető: %s"));
            else
                throw;
        }
    }
    // The record carries every amount twice: in the home currency (price, value, taxValue) and in
    // the line's currency (the curr fields). Ids of 0 stand for "none", so the request's negative
    // markers are turned into 0.
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.partId = m_r.partId;
    item.description = partName;
    item.quantity = a.quantity.ToDouble();
    item.qMultiplayer = 1;
    item.locator1 = e_loc->text().trimmed().toUpper();
    item.price = homePrice.ToDouble();
    item.value = homeNet.ToDouble();
    item.taxValue = homeVat.ToDouble();
    item.currPrice = a.price.ToDouble();
    item.currNetto = a.net.ToDouble();
    item.currVat = a.vat.ToDouble();
    item.taxId = lc_vat_code->currentData().toInt();
    item.taxRate = a.taxRate.ToDouble();
    item.memo = Edit1->text();
    item.supOrder = m_r.supplierOrderId > 0 ? m_r.supplierOrderId : 0;
    item.storeMove = m_r.storeMoveId > 0 ? m_r.storeMoveId : 0;
    item.wkfItem = m_r.billingDataId;
    item.fromType = m_r.sourceType;
    item.fromId = m_r.sourceId;
    item.toType = destinationType;
    item.toId = destinationId;
    item.originalId = m_r.originalId;
    item.originalInvId = m_r.referenceInvoiceId > 0 ? m_r.referenceInvoiceId : 0;
    // The unit list may have no selection; the unit from the request or the part search is then
    // written.
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_r.unitId;
    item.kshId = m_r.statCodeId;
    item.projectGuid = e_project->text().trimmed();
    item.mayReturnVat = chk_may_return_vat->isChecked();
    item.rate = m_r.rate;
    item.currDecimal = m_r.currencyDecimals;
    item.shipmentNoteNum = e_bdata_szallev->text();
    item.supplierInvoiceNumber = e_sup_inv_number->text();
    item.notPrevInvoice = chk_not_prev_invoice->isChecked();
    item.writeChangePart = m_r.writeChangePart;
    const int defaultSupplier = dm->GetSysParamInt(QStringLiteral("def_sup"));
    item.changeSellprice = m_r.writeChangePart && defaultSupplier != 0 && m_r.supplierId == defaultSupplier
                               ? QStringLiteral("0")
                               : QString();
    item.orderReferenceNum = m_r.orderReferenceNumber;
    // Part of the quantity into the reclamation store: the server makes it a line of its own.
    const bool split = reclamationWanted();
    // The share is checked once more here, since OK can be reached without leaving its field.
    // Target type, quantity and place travel in the same record, so both halves are written by one
    // call.
    if (split) {
        if (!reclamationQuantityFits())
            return;
        item.toIdX = dbc_stock_x->currentData().toInt();
        item.toTypeX = riStoreType(item.toIdX);
        item.quantityX = num(ne_q_x).ToDouble();
        item.locatorX = ne_loc_x->text().trimmed().toUpper();
    }
    const bool invoicingNumber = !p_inv_partnumber->isHidden();
    // Asked before the write, so a missing invoicing number leaves nothing behind on the server.
    if (invoicingNumber && !Tdata_mod::CheckRequiredFieldsFilled(p_inv_partnumber))
        return;
    // The write works on a copy of the id. If it fails, the request still says whether the line is
    // new, and the next attempt starts from the same state.
    int id = m_r.tempId;
    if (!dm->WriteMoveTempItem1(id, m_r.headId, 1, item))
        return;
    m_r.tempId = id;
    if (split) {
        // Tells the caller that one line became two and that its list has to be read again; the
        // local rows are not touched in this case.
        m_r.toReclamation = true;
        m_r.rereadAll = true;
    }
    // A number is tied to the part after the line has been written, and just if one was chosen or
    // read; text typed without a choice is not sent.
    if (invoicingNumber && !m_invPartNumber.isEmpty() && m_r.partId > 0)
        RunRegisterProc(QStringLiteral("write_art_inv_partnumbers"),
                        {{QStringLiteral("part_id"), m_r.partId}, {QStringLiteral("ppart_number"), m_invPartNumber}});
    confirmed(split);
}

bool Trece_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on nearly all widgets, so the suffix key is seen before the focused field
    // uses it. The window test keeps out keys that belong to another window.
    if (event->type() == QEvent::KeyPress && isSuffixKey(static_cast<QKeyEvent *>(event), watched) &&
        qobject_cast<QWidget *>(watched) && qobject_cast<QWidget *>(watched)->window() == this) {
        run([this] { barcodeSuffix(); });
        return true;
    }
    // Leaving the part field starts the lookup, unless the user is on the way to Cancel or the
    // form is filling itself.
    if (watched == ce_part && event->type() == QEvent::FocusOut) {
        if (!m_busy && !b_cancel->hasFocus())
            partLeft();
        // Whatever was found, OK confirms it from here (also where the lookup itself moved
        // the focus on).
        bOk->setDefault(true);
    }
    if (watched == ce_part && event->type() == QEvent::FocusIn)
        bOk->setDefault(false);
    if (watched == cdb_margin && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert && !cdb_margin->isHidden()) {
        run([this] { marginMaster(); });
        return true;
    }
    // Delete lets the line's project go.
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        e_project->clear();
        e_project_name->clear();
        return true;
    }
    // Everything not consumed above goes on to the base class, which must keep seeing the events.
    return TZForm::eventFilter(watched, event);
}

void Trece_item_frm::keyPressEvent(QKeyEvent *event)
{
    // Catches suffix keys that no filtered widget has consumed.
    if (isSuffixKey(event, this)) {
        run([this] { barcodeSuffix(); });
        return;
    }
    // The part search's key of the main menu opens the part's card here.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        run([this] { btn_partmodClick(); });
        return;
    }
    // The keypad "+" on a new line confirms it and asks for the next one.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && m_r.tempId == 0 &&
        !ce_part->hasFocus() && bOk->isEnabled() && bOk->isVisible()) {
        // Set before confirming, because the caller reads it after the dialog has closed. If OK
        // was refused, the result is not Accepted and the wish is withdrawn, so a later click on
        // OK does not ask for another line.
        m_r.next = true;
        run([this] { bOkClick(); });
        if (result() != QDialog::Accepted)
            m_r.next = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

bool Trece_item_frm::isSuffixKey(const QKeyEvent *event, const QObject *watched) const
{
    // The empty suffix has to be excluded: keys such as Shift have an empty text and would
    // otherwise count as the end of a scan.
    if (m_suffix.isEmpty() || event->text() != m_suffix)
        return false;
    // A suffix that is the Return key still presses OK where OK is the default button:
    // only the part edit takes it as the end of a scanned number.
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    return !returnKey || watched == ce_part || !bOk->isDefault() || !bOk->isEnabled() || !bOk->isVisible();
}

void Trece_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The starting field is chosen at the first showing; when the window comes back later the
    // focus stays where the user left it.
    if (m_shown)
        return;
    m_shown = true;
    focusOnShowing();
}

void Trece_item_frm::focusOnShowing()
{
    // Picks the first field that still needs something. A line that is only shown gets no focus of
    // its own.
    if (!m_r.editable)
        return;
    QWidget *target = ce_part;
    if (m_r.quickMode && !ce_part->text().trimmed().isEmpty())
        target = ne_q;
    else if (m_r.priceChangeMode)
        target = ne_price;
    else if (m_r.partId > 0) {
        // An invoice line that comes with its quantity but no price is waiting for the price.
        if (m_r.invoiceMode && !num(ne_q).IsZero() && num(ne_price).IsZero())
            target = ne_price;
        else if (ne_q->isReadOnly() || !ne_q->isEnabled())
            target = btn_billing_data->isVisibleTo(this) && btn_billing_data->isEnabled() ? btn_billing_data : nullptr;
        else
            target = ne_q;
    }
    // A disabled field cannot take the focus, so a locked part field leaves the dialog's own order
    // in force.
    if (target && target->isEnabled())
        target->setFocus();
}

void Trece_item_frm::partLeft()
{
    const QString text = ce_part->text().trimmed();
    // Nothing to look up for an empty field, a quick line (its text is the number as it stands) or
    // a part already found. The last case lets the user pass through the field without a new
    // search.
    if (text.isEmpty() || m_r.quickMode || m_r.partId > 0)
        return;
    // A supplier's part typed with its name after the number was chosen already.
    if (m_supplierRefId > 0 && text.indexOf(u' ', 1) > 0)
        return;
    run([this] { ce_partButtonClick(); });
}

// What follows the end of a scanned number: look the part up, then go where something is missing.
// The destination comes first, then a quantity already there is offered for checking, and with
// neither the line becomes one piece and is confirmed.
void Trece_item_frm::barcodeSuffix()
{
    if (!m_busy && !b_cancel->hasFocus())
        partLeft();
    bOk->setDefault(true);
    QWidget *next = nullptr;
    if (e_cus->isVisibleTo(this) && e_cus->text().trimmed().isEmpty())
        next = e_cus;
    else if (dbc_stock->isVisibleTo(this) && dbc_stock->currentData().toInt() <= 0)
        next = dbc_stock;
    // A missing destination that cannot be changed here does not trap the user: the focus goes to
    // the quantity.
    if (next) {
        (next->isEnabled() ? next : static_cast<QWidget *>(ne_q))->setFocus();
        return;
    }
    if (!num(ne_q).IsZero()) {
        ne_q->setFocus();
        return;
    }
    setNum(ne_q, Decimal(1), 3);
    quantityLeft();
    bOkClick();
}

bool Trece_item_frm::confirmAtOpening()
{
    // Runs before the dialog is on screen. An appended line with a part text but no id is treated
    // like a scan; an existing line with an automatic quantity gets that quantity and is
    // confirmed. The first case takes precedence.
    if (m_r.append && m_r.partId <= 0 && !m_r.quickMode && !m_r.partText.trimmed().isEmpty())
        run([this] { barcodeSuffix(); });
    else if (m_r.autoQuantity != 0 && m_r.tempId != 0)
        run([this] {
            setNum(ne_q, Decimal::FromDouble(m_r.autoQuantity), 3);
            quantityLeft();
            bOkClick();
        });
    // If anything was refused, the result is still not Accepted and EditReceiptItem() shows the
    // dialog with what has been filled in so far.
    return result() == QDialog::Accepted;
}

void Trece_item_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int unit = dbc_unit->KeyValue().toInt();
    // A choice equal to the remembered unit has nothing to convert. This also ends the signal that
    // follows when a failed conversion puts the old unit back.
    if (m_busy || !dm || unit <= 0 || unit == m_unitId)
        return;
    // The first unit chosen on a line gives the amounts their unit and converts nothing.
    if (m_unitId > 0) {
        m_busy = true;
        const auto idle = qScopeGuard([this] { m_busy = false; });
        try {
            dm->ApplyUnitChangeToItemEdits(m_r.partId, m_unitId, unit, ne_q, ne_price, ne_freesum);
        } catch (const Exception &) {
            // Units that do not convert keep the line in its unit: a new unit over the old
            // unit's quantity would receive a wrong amount.
            dbc_unit->SetKeyValue(m_unitId);
            throw;
        }
    }
    // Reached after a successful conversion, so the remembered unit and the amounts on screen stay
    // in step.
    m_unitId = unit;
}

void Trece_item_frm::readSupplierRefProposal()
{
    if (m_supplierRefId <= 0)
        return;
    // The supplier's list is keyed by number and supplier together, as two suppliers may use the
    // same number for different parts.
    const QVariantMap ref =
        RegisterQueryRow(QStringLiteral("select recomended_price sellprice, margin_id from supplier_ref where "
                                        "artnumber = :artnumber and cus_id = :cusid"),
                         {{QStringLiteral("artnumber"), riPartNumber(ce_part->text())},
                          {QStringLiteral("cusid"), m_supplierRefId}});
    const bool was = m_busy;
    m_busy = true;
    const auto restore = qScopeGuard([this, was] { m_busy = was; });
    if (!gb_sellprice->isHidden()) {
        const QVariant margin = ref.value(QStringLiteral("MARGIN_ID"));
        inv::SelectByKey(cdb_margin, margin.toInt() > 0 ? margin : QVariant());
    }
    const Decimal sell = Decimal::FromVariant(ref.value(QStringLiteral("SELLPRICE")));
    // As in readSellPrice(), the flag is lowered for the gross to be calculated, and a zero price
    // leaves the fields alone. The proposal is not remembered as the original price, so it counts
    // as a new one at OK.
    if (!sell.IsZero()) {
        setNum(ce_sellprice, sell, 2);
        m_busy = was;
        sellNetLeft();
    }
}

void Trece_item_frm::updateCallerRows(bool newLine, const QString &partNumber, const QString &partName,
                                      int destinationType, int destinationId, const QString &storeName)
{
    // Brings the line into the list the caller shows without reading it again. The list's current
    // row must still be the line that was edited, since an existing line is changed in place. A
    // caller without a list gets its values through the request.
    TDataSet *rows = m_r.items;
    if (!rows)
        return;
    const auto has = [rows](const char *name) { return rows->FindField(QString::fromLatin1(name)) != nullptr; };
    // Callers pass lists with different columns; a column that is missing is skipped, so one set
    // of assignments serves them all.
    const auto put = [rows](const char *name, const QVariant &value) {
        if (TField *field = rows->FindField(QString::fromLatin1(name)))
            field->SetValue(value);
    };
    const TReceiptAmounts a = amounts();
    // A normal line is appended when it was new. A quick line gets no id from the server, so for
    // it the caller's append flag decides and not the id.
    if ((newLine && !m_r.quickMode) || (m_r.quickMode && m_r.append)) {
        rows->Append();
        if (has("STORE_MOVE"))
            put("TEMP_HEAD_ID", m_r.headId);
        put("TEMP_ID", m_r.tempId >= 1 ? QVariant(m_r.tempId) : QVariant());
    } else {
        const TField *move = rows->FindField(QStringLiteral("STORE_MOVE"));
        const TField *original = rows->FindField(QStringLiteral("original_id"));
        const TField *quantity = rows->FindField(QStringLiteral("QUANTITY"));
        // Compares the old row with the amounts on screen, so it has to run before the row is
        // edited. It tells the user that goods received earlier now have another quantity; the
        // change goes on.
        if (move && original && quantity && move->Value().toInt() != 0 && original->Value().toInt() != 0 &&
            Decimal::FromVariant(quantity->Value()) != a.quantity)
            AppMessageDlg(PartsText(1012120, "A már bevételezett tétel mennyisége megváltozott!"),
                          mtInformation, mbOK);
        rows->Edit();
    }
    // Missing ids are stored as null and not as 0, so an unset reference stays empty in the list.
    const QVariant none;
    put("ART_ID", m_r.partId > 0 ? QVariant(m_r.partId) : none);
    put("TAX_ID", lc_vat_code->currentData().toInt() > 0 ? lc_vat_code->currentData() : none);
    put("UNIT_ID", dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue() : QVariant(m_r.unitId));
    put("TO_TYPE", destinationType > 0 ? QVariant(destinationType) : none);
    put("TO_ID", destinationId > 0 ? QVariant(destinationId) : none);
    put("SUP_ORDER", m_r.supplierOrderId > 0 ? QVariant(m_r.supplierOrderId) : none);
    put("STOCKNAME", storeName);
    put("placename", (storeName + u' ' + e_loc->text().trimmed().toUpper()).trimmed());
    put("KSH_ID", m_r.statCodeId > 0 ? QVariant(m_r.statCodeId) : none);
    put("STORE_MOVE", m_r.storeMoveId > 0 ? QVariant(m_r.storeMoveId) : none);
    put("PRICE", a.price.ToDouble());
    put("CURR_PRICE", a.price.ToDouble());
    const Decimal sell = num(ce_sellprice);
    // Profit as a percentage of the purchase price: bought at 80 and sold at 100 shows 25. A zero
    // price would divide by zero and shows 0.
    put("akt_margin", a.price.IsZero() ? 0.0 : ((sell - a.price) / a.price * Decimal(100)).ToDouble());
    put("QUANTITY", a.quantity.ToDouble());
    put("TAX_RATE", a.taxRate.ToDouble());
    put("TAX_VALUE", a.vat.ToDouble());
    put("CURR_VAT", a.vat.ToDouble());
    put("ART_NUMBER", partNumber);
    put("DESCRIPTION", partName);
    put("MEMO", Edit1->text());
    put("LOCATOR_TO", e_loc->text().trimmed().toUpper());
    put("SERIAL_NUMBER", QString());
    put("VALUE", a.net.ToDouble());
    put("CURR_NETTO", a.net.ToDouble());
    put("BRUTTO", a.gross.ToDouble());
    put("CURR_BRUTTO", a.gross.ToDouble());
    put("UNITNAME", dbc_unit->Text());
    put("VOU_NUMBER", m_r.voucherNumber);
    put("billing_data_id", m_r.billingDataId > 0 ? QVariant(m_r.billingDataId) : none);
    put("shipment_note_num", e_bdata_szallev->text());
    put("supplier_invoice_number", e_sup_inv_number->text());
    put("PROJECTGUID", e_project->text().trimmed());
    // Marks an existing row as changed; a new one has no mark.
    if (!newLine)
        put("FLAG", QStringLiteral("*"));
    put("may_return_vat", chk_may_return_vat->isChecked() ? QStringLiteral("y") : QString());
    // Completes the Append or Edit begun above; until then the values are just a pending change of
    // the row.
    rows->Post();
}

// Fills a request from one row of a list. The caller passes a function that returns a column's
// value, so the row may come from any kind of source; an invalid value turns into 0 or an empty
// text.
void TakeReceiptItemLine(TReceiptItemEdit &r, const std::function<QVariant(const char *)> &value)
{
    const auto num = [&value](const char *f) { return value(f).toDouble(); };
    r.itemNo = value("ITEM_NO").toInt();
    r.partId = value("ART_ID").toInt();
    // Number, one blank, name: the form that riPartNumber() and riPartName() take apart again at
    // OK.
    r.partText = (value("ART_NUMBER").toString() + u' ' + value("DESCRIPTION").toString()).trimmed();
    r.unitId = value("UNIT_ID").toInt();
    r.storeId = value("TO_ID").toInt();
    r.taxId = value("TAX_ID").toInt();
    r.taxRate = num("TAX_RATE");
    // Amounts come from the columns in the line's currency, which is what the dialog's fields
    // show. The home amounts are worked out again at OK.
    r.vatValue = num("CURR_VAT");
    r.net = num("CURR_NETTO");
    r.quantity = num("QUANTITY");
    r.price = num("CURR_PRICE");
    r.memo = value("MEMO").toString();
    r.locator = value("LOCATOR_TO").toString();
    r.supplierOrderId = value("SUP_ORDER").toInt();
    r.billingDataId = value("BILLING_DATA_ID").toInt();
    r.originalId = value("ORIGINAL_ID").toInt();
    r.statCodeId = value("KSH_ID").toInt();
    r.projectGuid = value("PROJECTGUID").toString();
    r.shipmentNoteNumber = value("SHIPMENT_NOTE_NUM").toString();
    // The number already in the request, which the caller may have set, stays when the row has
    // none of its own.
    if (!value("SUPPLIER_INVOICE_NUMBER").toString().isEmpty())
        r.supplierInvoiceNumber = value("SUPPLIER_INVOICE_NUMBER").toString();
    r.itemDate = inv::ReplyDate(value("ITEM_DATE"));
}

// The entry point: true when the line was confirmed, with the results in the request. The caller
// finds in "next" whether another line is wanted and in "rereadAll" whether its list must be read
// again.
bool EditReceiptItem(TReceiptItemEdit &request)
{
    // Either of the two rights is enough to edit, and a request that only shows a line needs
    // neither.
    if (request.editable && !HasRight(QStringLiteral("inv_edit"), false) &&
        !HasRight(QStringLiteral("voucher_edit"), false)) {
        HasRight(QStringLiteral("voucher_edit"), true);
        return false;
    }
    // Requests may be used for several lines in a row, so the answers of the line before are
    // cleared.
    request.next = false;
    request.toReclamation = false;
    // A billing line's price is the importer's: changing it needs the brand's leave.
    if ((request.priceChangeMode || request.viewOnly || request.changePart) && request.billingDataId > 0 &&
        !request.changePart && !riBillingPriceChangeAllowed(Tdata_mod::Instance(), true)) {
        // The refusal concerns price changes and viewing of a line with billing data. An exchange
        // part is let through by the last part of the condition, although it is named in the
        // first.
        AppMessageDlg(PartsText(1003999, "A számlázási adathoz kötött tétel ára nem módosítható!"), mtWarning,
                      mbOK);
        return false;
    }
    Trece_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    // A line confirmed while opening (a scanned part, an automatic quantity) needs no
    // dialog on screen.
    const bool ok = form.confirmAtOpening() || form.exec() == QDialog::Accepted;
    // A line that confirmed itself unseen skips this: in fast scanning no list of orders appears
    // after each piece, and the search option was not touched.
    if (form.wasShown()) {
        // Whichever way the dialog closed, the buyer orders the part will serve are listed.
        try {
            form.listBuyerOrdersToReserve();
        } catch (const Exception &e) {
            // An error in this list is shown and goes no further, so it cannot change the outcome
            // of a line that is already written.
            TZAppEventsList::HandleException(&form, e);
        }
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->SaveArtSearchByName(form.chk_by_name);
    }
    // After a cancel neither wish may reach the caller, even if an earlier, refused attempt had
    // set it.
    if (!ok) {
        request.next = false;
        request.toReclamation = false;
    }
    return ok;
}
