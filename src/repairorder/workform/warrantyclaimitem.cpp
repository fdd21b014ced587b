#include "repairorder/workform/warrantyclaimitem.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/core/warrantyclaim.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/partselection.h"
#include "shell/texteditordialog.h"
#include "workshop/labourtree.h"
#include "workshop/owspseudocode.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <cmath>
#include <exception>

using namespace qiro::repairorder;

namespace {

TZCustomNumEdit *wgNum(QWidget *parent, const char *name, double value, bool readOnly = false)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetValue(value);
    e->SetReadOnly(readOnly);
    return e;
}

TZEdit *wgEdit(QWidget *parent, const char *name, const QString &text, bool readOnly = false)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setText(text);
    e->setReadOnly(readOnly);
    return e;
}

// A unit chooser over the global data module's units, as the parts issue shows them.
TZDBLookupComboBox *wgUnit(QWidget *parent, const char *name, int unitId, bool readOnly = false)
{
    auto *c = new TZDBLookupComboBox(parent);
    c->setObjectName(QLatin1String(name));
    if (Tdata_mod *dm = WfDm()) {
        c->SetListSource(dm->ds_art_unit());
        c->SetKeyField(QStringLiteral("ART_UNIT_ID"));
        c->SetListField(QStringLiteral("DESCRIPTION"));
    }
    c->SetKeyValue(unitId);
    c->SetReadOnly(readOnly);
    return c;
}

QLabel *wgMarker(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

void wgMark(QLabel *marker, bool differs)
{
    marker->setText(differs ? QStringLiteral("<>") : QString());
}

// A refusal of the server is told and the dialog stays open.
template <typename F> void wgGuarded(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        WfWarn(QString::fromUtf8(e.what()));
    }
}

} // namespace

Tservice_guar_item_frm::Tservice_guar_item_frm(const TWarrantyClaimItem &item, QWidget *owner)
    : TZForm(owner), m_item(item)
{
    SetName(QStringLiteral("service_guar_item_frm"));
    setWindowTitle(WfText(1003029, "Garanciális igény tétel"));
    m_loading = true;
    const double margin = ClaimMargin(item.itemType, item.partMargin);
    auto *grid = new QGridLayout(this);
    ce_item_no = wgNum(this, "ce_item_no", item.itemNo, true);
    ce_multiplayer = wgNum(this, "ce_multiplayer", item.share, true);
    ce_guar_margin = wgNum(this, "ce_guar_margin", margin, true);
    grid->addWidget(new QLabel(WfText(0, "Sorszám"), this), 0, 0);
    grid->addWidget(ce_item_no, 0, 1);
    grid->addWidget(new QLabel(WfText(0, "Hányad"), this), 0, 2);
    grid->addWidget(ce_multiplayer, 0, 3);
    auto *marginLabel = new QLabel(WfText(0, "Garanciális árrés"), this);
    grid->addWidget(marginLabel, 0, 4);
    grid->addWidget(ce_guar_margin, 0, 5);
    // The line's kind and the claim's currency from the session's lookups, to read only.
    cdb_item_type = new QComboBox(this);
    cdb_item_type->setObjectName(QStringLiteral("cdb_item_type"));
    JobFillCombo(cdb_item_type, JobLookupRows(QStringLiteral("get_workitem_type")), {"WITYPE_ID", "ID"},
                 {"WORKTYPENAME", "DESCRIPTION"}, false);
    cdb_item_type->setCurrentIndex(cdb_item_type->findData(item.itemType));
    cdb_item_type->setEnabled(false);
    cdb_currency_guar = new TZDBLookupComboBox(this);
    cdb_currency_guar->setObjectName(QStringLiteral("cdb_currency_guar"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        cdb_currency_guar->SetListSource(base->GetCurrencyDS());
        cdb_currency_guar->SetKeyField(QStringLiteral("CURRENCY_ID"));
        cdb_currency_guar->SetListField(QStringLiteral("NAME"));
    }
    cdb_currency_guar->SetKeyValue(item.currencyId > 0 ? QVariant(item.currencyId) : QVariant());
    cdb_currency_guar->SetReadOnly(true);
    grid->addWidget(new QLabel(WfText(0, "Tétel típus"), this), 0, 7);
    grid->addWidget(cdb_item_type, 0, 8);
    grid->addWidget(new QLabel(WfText(0, "Pénznem"), this), 0, 9);
    grid->addWidget(cdb_currency_guar, 0, 10);

    // Columns: the repair order's, the internal voucher's and the claimed values.
    grid->addWidget(new QLabel(WfText(0, "Munkalap tétel alapján igényelt adatok"), this), 1, 1);
    grid->addWidget(new QLabel(WfText(0, "Belső bizonylat adatok"), this), 1, 3);
    e_orig_code = wgEdit(this, "e_orig_code", item.originalCode, true);
    e_intv_code = wgEdit(this, "e_intv_code", item.internalCode, true);
    e_orig_description = wgEdit(this, "e_orig_description", item.originalDescription, true);
    e_intv_description = wgEdit(this, "e_intv_description", item.originalDescription, true);
    ce_orig_quantity = wgNum(this, "ce_orig_quantity", item.originalQuantity, true);
    e_intv_quantity = wgNum(this, "e_intv_quantity", item.originalQuantity * item.share / 100, true);
    ce_listprice = wgNum(this, "ce_listprice", item.originalPrice, true);
    e_invtv_price = wgNum(this, "e_invtv_price", item.price);
    ce_orig_netvalue = wgNum(this, "ce_orig_netvalue", item.originalValue, true);
    e_intv_netto = wgNum(this, "e_intv_netto", item.internalValue);
    ce_orig_return_price = wgNum(this, "ce_orig_return_price", item.originalReturnPrice, true);
    e_orig_technician_id = wgEdit(this, "e_orig_technician_id", item.originalTechnician, true);

    gb_claim_data = new QWidget(this);
    gb_claim_data->setObjectName(QStringLiteral("gb_claim_data"));
    auto *claim = new QGridLayout(gb_claim_data);
    claim->addWidget(new QLabel(WfText(0, "Igényelt adatok"), gb_claim_data), 0, 0, 1, 2);
    e_code = new TZComboEdit(gb_claim_data);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setText(item.code);
    e_description = wgEdit(gb_claim_data, "e_description", item.description);
    ne_q = wgNum(gb_claim_data, "ne_q", item.quantity);
    dbc_unit = wgUnit(gb_claim_data, "dbc_unit", item.unitId);
    cdb_orig_unit = wgUnit(this, "cdb_orig_unit", item.originalUnitId, true);
    cdb_intv_unit = wgUnit(this, "cdb_intv_unit", item.originalUnitId, true);
    ne_price = wgNum(gb_claim_data, "ne_price", item.listPrice);
    ce_value = wgNum(gb_claim_data, "ce_value", item.claimValue);
    ce_return_price = wgNum(gb_claim_data, "ce_return_price", item.returnPrice);
    e_technician_id = wgEdit(gb_claim_data, "e_technician_id", item.technician);
    e_memo = wgEdit(gb_claim_data, "e_memo", item.memo);
    e_external_invnumber = wgEdit(gb_claim_data, "e_external_invnumber", item.externalInvoiceNumber);
    b_pseudo_search = new TZButton(WfText(0, "Pseudo kód"), gb_claim_data);
    b_pseudo_search->setObjectName(QStringLiteral("b_pseudo_search"));
    b_pseudo_search->setAutoDefault(false);

    l_kod = wgMarker(this, "l_kod");
    ldescr = wgMarker(this, "ldescr");
    l_quantity = wgMarker(this, "l_quantity");
    l_price = wgMarker(this, "l_price");
    l_value = wgMarker(this, "l_value");
    l_returnprice = wgMarker(this, "l_returnprice");
    l_technician = wgMarker(this, "l_technician");

    const struct
    {
        const char *caption;
        QWidget *original, *internal;
        QLabel *marker;
        QWidget *claimed;
    } rows[] = {{"Kód", e_orig_code, e_intv_code, l_kod, e_code},
                {"Megnevezés", e_orig_description, e_intv_description, ldescr, e_description},
                {"Mennyiség", ce_orig_quantity, e_intv_quantity, l_quantity, ne_q},
                {"Egységár", ce_listprice, e_invtv_price, l_price, ne_price},
                {"Nettó érték", ce_orig_netvalue, e_intv_netto, l_value, ce_value},
                {"Visszavételi ár", ce_orig_return_price, nullptr, l_returnprice, ce_return_price},
                {"Szerelő", e_orig_technician_id, nullptr, l_technician, e_technician_id}};
    int row = 2;
    for (const auto &r : rows) {
        auto *label = new QLabel(WfText(0, r.caption), this);
        grid->addWidget(label, row, 0);
        grid->addWidget(r.original, row, 1);
        if (r.internal)
            grid->addWidget(r.internal, row, 3);
        grid->addWidget(r.marker, row, 2);
        claim->addWidget(new QLabel(WfText(0, r.caption), gb_claim_data), row - 1, 0);
        claim->addWidget(r.claimed, row - 1, 1);
        // Return prices belong to parts, mechanics to labour.
        const bool shown = (r.claimed != ce_return_price || item.itemType == 1) &&
                           (r.claimed != e_technician_id || item.itemType == 2);
        for (QWidget *w :
             {static_cast<QWidget *>(label), r.original, static_cast<QWidget *>(r.marker), r.claimed})
            w->setVisible(shown);
        ++row;
    }
    // The unit the claim took from the repair order, which the internal voucher keeps.
    grid->addWidget(new QLabel(WfText(0, "Egység"), this), row, 0);
    grid->addWidget(cdb_orig_unit, row, 1);
    grid->addWidget(cdb_intv_unit, row, 3);
    claim->addWidget(new QLabel(WfText(0, "Egység"), gb_claim_data), row, 0);
    claim->addWidget(dbc_unit, row++, 1);
    l_memo = new QLabel(WfText(0, "Megjegyzés"), gb_claim_data);
    claim->addWidget(l_memo, row, 0);
    claim->addWidget(e_memo, row, 1);
    btnCustomerMemo = new TZButton(QStringLiteral("..."), gb_claim_data);
    btnCustomerMemo->setObjectName(QStringLiteral("btnCustomerMemo"));
    btnCustomerMemo->setAutoDefault(false);
    claim->addWidget(btnCustomerMemo, row++, 2);
    claim->addWidget(new QLabel(WfText(0, "Külső számlaszám"), gb_claim_data), row, 0);
    claim->addWidget(e_external_invnumber, row++, 1);
    claim->addWidget(b_pseudo_search, row++, 1);
    grid->addWidget(gb_claim_data, 1, 6, row, 1);
    de_last_mod_date = wgEdit(
        this, "de_last_mod_date",
        item.modifyDate.isValid() ? item.modifyDate.toString(QStringLiteral("yyyy.MM.dd HH:mm")) : QString(),
        true);
    e_modify_user = wgEdit(this, "e_modify_user", item.modifyUser, true);
    grid->addWidget(de_last_mod_date, row + 2, 1);
    grid->addWidget(e_modify_user, row + 2, 3);
    bOk = new TZBitBtn(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setText(WfText(0, "&OK"));
    bCancel = new TZBitBtn(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(WfText(0, "&Mégsem"));
    grid->addWidget(bOk, row + 3, 5);
    grid->addWidget(bCancel, row + 3, 6);

    b_pseudo_search->setVisible(item.itemType == 1);
    marginLabel->setVisible(item.itemType == 1);
    ce_guar_margin->setVisible(item.itemType == 1);
    const bool owsPrice = WfDm() && WfDm()->GetSysParamFlag(QStringLiteral("service_use_ows_price"));
    e_invtv_price->SetSoftDisabled(!owsPrice);
    e_intv_netto->SetSoftDisabled(!owsPrice);
    if (item.readOnly) {
        for (QWidget *w : gb_claim_data->findChildren<QWidget *>())
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                edit->setReadOnly(true);
        b_pseudo_search->setEnabled(false);
        dbc_unit->SetReadOnly(true);
        bOk->hide();
    }
    for (TZCustomNumEdit *edit : {ne_price, ne_q, ce_value})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ClaimFieldLeft(edit); });
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{e_code, e_description, ne_q, ne_price, ce_value,
                                                              ce_return_price, e_technician_id})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateMarkers(); });
    connect(e_code, &TZComboEdit::OnButtonClick, this,
            [this] { wgGuarded([this] { e_codeButtonClick(); }); });
    connect(b_pseudo_search, &QPushButton::clicked, this,
            [this] { wgGuarded([this] { b_pseudo_searchClick(); }); });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { UnitChanged(dbc_unit->KeyValue().toInt()); });
    connect(btnCustomerMemo, &QPushButton::clicked, this, [this] { wgGuarded([this] { btnCustomerMemoClick(); }); });
    connect(bOk, &QPushButton::clicked, this, [this] { wgGuarded([this] { bOkClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    m_loading = false;
    UpdateMarkers();
    if (!item.readOnly)
        e_code->setFocus();
}

void Tservice_guar_item_frm::UpdateMarkers()
{
    wgMark(l_kod, e_code->text().trimmed() != e_orig_code->text().trimmed());
    wgMark(ldescr, e_description->text().trimmed() != e_orig_description->text().trimmed());
    wgMark(l_quantity, ne_q->Value() != ce_orig_quantity->Value());
    wgMark(l_price, ne_price->Value() != ce_listprice->Value());
    wgMark(l_value, ce_value->Value() != ce_orig_netvalue->Value());
    wgMark(l_returnprice, ce_return_price->Value() != ce_orig_return_price->Value());
    wgMark(l_technician, e_technician_id->text().trimmed() != e_orig_technician_id->text().trimmed());
}

void Tservice_guar_item_frm::ClaimFieldLeft(QObject *field)
{
    auto *edit = qobject_cast<TZCustomNumEdit *>(field);
    if (!edit || edit->SoftDisabled() || edit->Value() == 0)
        return;
    TClaimItemValues v;
    v.quantity = ne_q->Value();
    v.unitPrice = ne_price->Value();
    v.value = ce_value->Value();
    v.share = ce_multiplayer->Value();
    v.margin = ce_guar_margin->Value();
    qiro::repairorder::ClaimFieldLeft(v, edit == ne_price ? TClaimField::UnitPrice
                                         : edit == ne_q   ? TClaimField::Quantity
                                                          : TClaimField::Value);
    ne_q->SetValue(v.quantity);
    ne_price->SetValue(v.unitPrice);
    ce_value->SetValue(v.value);
    UpdateMarkers();
}

void Tservice_guar_item_frm::e_codeButtonClick()
{
    Tdata_mod *dm = WfDm();
    // Viewed, the claimed code is not looked up again.
    if (m_item.readOnly || !dm)
        return;
    if (m_item.itemType == 1) {
        TItemFormContext context;
        QLabel name;
        context.partEdit = e_code;
        context.nameLabel = &name;
        context.priceEdit = ne_price;
        context.unitLookup = dbc_unit;
        context.service = true;
        context.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price"));
        TPartSelectOptions options;
        if (dm->SelectPartForItem(context, 0, options)) {
            if (!name.text().isEmpty())
                e_description->setText(name.text());
            ClaimFieldLeft(ne_price);
        }
        return;
    }
    if (m_item.itemType == 2) {
        QString code, workItemCode, description;
        int labourId = 0;
        if (!ChooseLabourCode(code, workItemCode, description, m_item.fcjModelId, 0, 0, labourId))
            return;
        // The labour code becomes the manufacturer's warranty operation code.
        TZRpcClientDBStoredProc sp;
        WfPrepareProc(sp, QStringLiteral("GET_LON_FOR_GWE"));
        sp.ParamByName(QStringLiteral("pLAB_ID")) = {QStringLiteral("pLAB_ID"), ftInteger,
                                                     qiro::ParamType::Input, QVariant()};
        sp.ParamByName(QStringLiteral("pLON")) = {QStringLiteral("pLON"), ftString, qiro::ParamType::Input,
                                                  code};
        sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString,
                                                    qiro::ParamType::Output, QVariant()};
        sp.ExecProc();
        e_code->setText(sp.ParamByName(QStringLiteral("result")).value.toString());
    }
}

void Tservice_guar_item_frm::btnCustomerMemoClick()
{
    // The memo in the large editor, to change while the memo itself may be changed.
    const bool editable = e_memo->isEnabled() && !e_memo->isReadOnly();
    TZMemo memo;
    memo.setPlainText(e_memo->text());
    if (ShowTextEditor(&memo, editable, l_memo->text()) == 1 && editable)
        e_memo->setText(memo.toPlainText());
}

void Tservice_guar_item_frm::b_pseudo_searchClick()
{
    QString partNumber = e_code->text().trimmed(), name, unitName;
    int id = 0, unitId = 0;
    if (!ChooseOwsPseudoCode(partNumber, name, unitName, id, unitId, false, this))
        return;
    e_code->setText(partNumber);
    e_description->setText(name);
    if (unitId > 0)
        dbc_unit->SetKeyValue(unitId);
}

void Tservice_guar_item_frm::UnitChanged(int unitId)
{
    if (m_loading || !(m_item.itemType == 3 || m_item.itemType == 4 || m_item.itemType == 7))
        return;
    Tdata_mod *dm = WfDm();
    m_item.expenseHours = unitId != 0 && unitId == dm->GetSysParamInt(QStringLiteral("def_lab_unit"));
    m_item.expenseDays = unitId != 0 && unitId == dm->GetSysParamInt(QStringLiteral("def_hirecar_unit"));
}

void Tservice_guar_item_frm::bOkClick()
{
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("update_guar_temp_item"));
    const auto set = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                     value};
    };
    set("pART_NUMBER", ftString, e_code->text());
    set("pDESCRIPTION", ftString, e_description->text());
    set("pMEMO", ftString, e_memo->text());
    set("pQUANTITY", ftFloat, ne_q->Value());
    set("pprice", ftFloat, e_invtv_price->Value());
    set("pnetto", ftFloat, e_intv_netto->Value());
    set("plist_price", ftFloat, ne_price->Value());
    set("pitem_id", ftInteger, m_item.tempId);
    set("pITEM_NO", ftInteger, int(std::lround(ce_item_no->Value())));
    set("pART_UNIT_ID", ftInteger, dbc_unit->KeyValue());
    set("pexternal_invumber", ftString, e_external_invnumber->text());
    set("ptechnician_id", ftString, e_technician_id->text());
    set("pford_return_price", ftString, ce_return_price->text());
    set("pExpenseHours", ftString, m_item.expenseHours ? QVariant(QStringLiteral("y")) : QVariant());
    set("pExpenseDays", ftString, m_item.expenseDays ? QVariant(QStringLiteral("y")) : QVariant());
    sp.ExecProc();
    accept();
}

Tservice_guar_job_frm::Tservice_guar_job_frm(int jobId, int itemNo, const QString &description,
                                             double originalCustomer, double customer,
                                             double originalInternal, double internal, bool readOnly,
                                             QWidget *owner)
    : TZForm(owner), m_jobId(jobId)
{
    SetName(QStringLiteral("service_guar_job_frm"));
    setWindowTitle(WfText(1003029, "Garanciális igény tétel"));
    auto *grid = new QGridLayout(this);
    Panel6 = new QWidget(this);
    Panel6->setObjectName(QStringLiteral("Panel6"));
    auto *panel = new QGridLayout(Panel6);
    ce_item_no = wgNum(this, "ce_item_no", itemNo, true);
    e_orig_description = wgEdit(this, "e_orig_description", description, true);
    ce_orig_customer_amount = wgNum(this, "ce_orig_customer_amount", originalCustomer, true);
    ce_orig_internal_amount = wgNum(this, "ce_orig_internal_amount", originalInternal, true);
    ne_customer_amount = wgNum(Panel6, "ne_customer_amount", customer);
    ce_internal_amount = wgNum(Panel6, "ce_internal_amount", internal);
    l_custpart = wgMarker(this, "l_custpart");
    l_ownpart = wgMarker(this, "l_ownpart");
    grid->addWidget(ce_item_no, 0, 0);
    grid->addWidget(e_orig_description, 0, 1, 1, 3);
    grid->addWidget(new QLabel(WfText(0, "Ügyfél által fizetendő"), this), 1, 0);
    grid->addWidget(ce_orig_customer_amount, 1, 1);
    grid->addWidget(l_custpart, 1, 2);
    grid->addWidget(new QLabel(WfText(0, "Saját rész"), this), 2, 0);
    grid->addWidget(ce_orig_internal_amount, 2, 1);
    grid->addWidget(l_ownpart, 2, 2);
    panel->addWidget(ne_customer_amount, 0, 0);
    panel->addWidget(ce_internal_amount, 1, 0);
    grid->addWidget(Panel6, 1, 3, 2, 1);
    bOk = new TZBitBtn(this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setText(WfText(0, "&OK"));
    bCancel = new TZBitBtn(this);
    bCancel->setObjectName(QStringLiteral("bCancel"));
    bCancel->setText(WfText(0, "&Mégsem"));
    grid->addWidget(bOk, 3, 2);
    grid->addWidget(bCancel, 3, 3);
    if (readOnly) {
        ne_customer_amount->SetReadOnly(true);
        ce_internal_amount->SetReadOnly(true);
        bOk->hide();
    }
    for (TZCustomNumEdit *e : {ne_customer_amount, ce_internal_amount})
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateMarkers(); });
    connect(bOk, &QPushButton::clicked, this, [this] { wgGuarded([this] { bOkClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    UpdateMarkers();
    ne_customer_amount->setFocus();
}

void Tservice_guar_job_frm::UpdateMarkers()
{
    wgMark(l_custpart, ne_customer_amount->Value() != ce_orig_customer_amount->Value());
    wgMark(l_ownpart, ce_internal_amount->Value() != ce_orig_internal_amount->Value());
}

void Tservice_guar_job_frm::bOkClick()
{
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("update_guar_temp_job_splits"));
    const auto set = [&sp](const char *name, TFieldType type, const QVariant &value) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                     value};
    };
    set("pguar_temp_job_id", ftInteger, m_jobId);
    set("pcustomer_amount", ftFloat, ne_customer_amount->Value());
    set("pinternal_amount", ftFloat, ce_internal_amount->Value());
    set("pitem_no", ftInteger, int(std::lround(ce_item_no->Value())));
    sp.ExecProc();
    accept();
}

bool EditWarrantyClaimItem(const TWarrantyClaimItem &item)
{
    Tservice_guar_item_frm dialog(item, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool EditWarrantyClaimJobSplit(int jobId, int itemNo, const QString &description, double originalCustomer,
                               double customer, double originalInternal, double internal, bool readOnly)
{
    Tservice_guar_job_frm dialog(jobId, itemNo, description, originalCustomer, customer, originalInternal,
                                 internal, readOnly, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}
