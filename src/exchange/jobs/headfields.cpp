/*
 * Fills a modal form from a request's data sets and writes one row back to its start fields on
 * acceptance. The chosen field and the process type together decide the value kind. That kind
 * drives which control is visible, how a stored value is loaded and where the value is read from
 * on writing. The constructor loads the row in mode 1, ShowValueControl follows later field
 * changes, and write_data checks everything before it touches the row. The row's rownum is its
 * identity throughout, because the checks move the cursor of the shared data set.
 */
#include "exchange/jobs/headfields.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangeservices.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "base/languagesource.h"
#include "parts/common/partsservices.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// A text of the language store by id, without a default: the id itself when it is missing.
QString storeText(int id)
{
    TZLanguageSource *source = GetLanguageSource();
    if (source && source->HasTextID(id))
        return source->GetTextByID(id);
    // A message built from a missing id shows the bare number, for example "1012805".
    return QString::number(id);
}

// Tells whether a row of the data set already uses the field. A null or closed set, or one without
// a field_id column, counts as not holding it. A positive skipRownum leaves that row out, so that
// an edited row does not clash with itself; 0 compares every row.
bool holdsField(TDataSet *dataSet, const QString &fieldId, int skipRownum)
{
    if (!dataSet || !dataSet->Active() || !dataSet->FindField(QStringLiteral("field_id")))
        return false;
    // The set belongs to the caller and the search moves its cursor, so the position is kept and
    // put back below.
    const int keep = dataSet->RecNo();
    bool found = false;
    // Next still runs once after a hit, so the cursor ends past the row found; only the restored
    // record number makes the position dependable.
    for (dataSet->First(); !dataSet->Eof() && !found; dataSet->Next()) {
        const TField *rownum = dataSet->FindField(QStringLiteral("rownum"));
        if (skipRownum > 0 && rownum && rownum->AsInteger() == skipRownum)
            continue;
        found = dataSet->FieldByName(QStringLiteral("field_id"))->AsString() == fieldId;
    }
    if (keep > 0)
        dataSet->SetRecNo(keep);
    return found;
}

} // namespace

// The same field id can give different kinds: "currency_code" is a currency in "shipment_read" but
// plain in "supplier_partlist", where "currency_code_sellprice" is the currency. A pair not listed
// here falls through to the plain edit.
THeadFieldValueKind HeadFieldValueKind(const QString &processType, const QString &fieldId)
{
    const bool partList = processType == QLatin1String("supplier_partlist");
    const bool shipment = processType == QLatin1String("shipment_read");
    if (partList && fieldId == QLatin1String("artgroup_id"))
        return THeadFieldValueKind::PartGroup;
    if ((partList || shipment) && fieldId == QLatin1String("cus_guid"))
        return THeadFieldValueKind::Supplier;
    if (partList && fieldId == QLatin1String("user_statcode_type"))
        return THeadFieldValueKind::StatcodeType;
    if ((partList && fieldId == QLatin1String("currency_code_sellprice")) ||
        (shipment && fieldId == QLatin1String("currency_code")))
        return THeadFieldValueKind::Currency;
    if (shipment && fieldId == QLatin1String("brand_id"))
        return THeadFieldValueKind::Brand;
    return THeadFieldValueKind::Plain;
}

// The request is kept by reference and read again in write_data, so it must outlive the form.
Tfile_headfields_edit_frm::Tfile_headfields_edit_frm(TFormatHeadFieldEdit &request)
    : TZForm(request.owner ? request.owner : QApplication::activeWindow()), m_request(request)
{
    SetName(QStringLiteral("file_headfields_edit_frm"));
    setWindowTitle(GetLangText(1012794, QStringLiteral("A folyamat indításakor a képernyőn megadandó mezők")));
    m_typeSource = std::make_unique<TDataSource>();
    m_typeSource->SetDataSet(request.fieldTypes);
    m_fieldSource = std::make_unique<TDataSource>();
    m_fieldSource->SetDataSet(request.fieldCatalogue);

    dbl_field = qiro::exchange::ExchangeLookup(this, "dbl_field", "field_id", "field_description");
    dbl_field->SetListSource(m_fieldSource.get());
    dbl_type = qiro::exchange::ExchangeLookup(this, "dbl_type", "field_type_id", "description");
    dbl_type->SetListSource(m_typeSource.get());
    cb_required = new TZCheckBox(GetLangText(0, QStringLiteral("Kötelező")), this);
    cb_required->setObjectName(QStringLiteral("cb_required"));
    e_fix_value = new TZEdit(this);
    e_fix_value->setObjectName(QStringLiteral("e_fix_value"));
    e_fix_value->setMaxLength(40);
    dbl_artgroup = qiro::exchange::ExchangeLookup(this, "dbl_artgroup", "artgroup_code", "description");
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    m_supplier_address = new QPlainTextEdit(this);
    m_supplier_address->setObjectName(QStringLiteral("m_supplier_address"));
    m_supplier_address->setReadOnly(true);
    m_supplier_address->setMaximumHeight(70);
    dbl_statcode_type = qiro::exchange::ExchangeLookup(this, "dbl_statcode_type", "code", "description");
    dbl_currency = qiro::exchange::ExchangeLookup(this, "dbl_currency", "iso_code", "description");
    dbl_brand = qiro::exchange::ExchangeLookup(this, "dbl_brand", "brand_id", "BRAND");
    // Key 0 stands for no brand: an empty stored value is loaded as 0, and write_data turns 0 back
    // into an empty string.
    dbl_brand->SetNullValue(0);
    b_ok = new TZButton(GetLangText(0, QStringLiteral("&Rendben")), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new TZButton(GetLangText(0, QStringLiteral("&Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    // Without this Qt would make the button the default one while it has the focus, and Enter
    // would cancel instead of going to b_ok.
    b_cancel->setAutoDefault(false);
    // The brand list is attached here, while the other lists wait for ShowValueControl. An
    // exception is reported and the form still opens, without brands to choose from.
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
            dbl_brand->SetListSource(lists->GetBrandDS());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }

    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Mező azonosító")), dbl_field);
    form->addRow(GetLangText(0, QStringLiteral("Mező típus")), dbl_type);
    form->addRow(QString(), cb_required);
    auto *value = new QVBoxLayout;
    // All value controls share one form row; ShowValueControl leaves visible only those of the
    // current kind, and the hidden ones take no space.
    for (QWidget *w : std::initializer_list<QWidget *>{e_fix_value, dbl_artgroup, ce_supplier, m_supplier_address,
                                                       dbl_statcode_type, dbl_currency, dbl_brand})
        value->addWidget(w);
    form->addRow(GetLangText(0, QStringLiteral("Fix érték")), value);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(560, 300);

    connect(dbl_field, &TZDBLookupControl::OnKeyValueChanged, this, [this] { ShowValueControl(); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseSupplier(); });
    // textEdited comes only from the user's typing, not from setText, so filling the edit from
    // code does not drop the guid. Typing does, since the text no longer belongs to the supplier
    // chosen before.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        m_supplierGuid.clear();
        m_supplier_address->clear();
    });
    connect(ce_supplier, &QLineEdit::editingFinished, this, [this] {
        // Leaving a typed name without a chosen supplier searches, unless towards "&Mégsem".
        if (ce_supplier->isVisible() && !ce_supplier->text().trimmed().isEmpty() && m_supplierGuid.isEmpty() &&
            QApplication::focusWidget() != b_cancel)
            ChooseSupplier();
    });
    // A refused write leaves the form open with the entries intact.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (write_data())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });

    // Mode 1: the current row's values.
    TDataSet *rows = request.startFields;
    if (request.mode == 1 && rows && rows->Active() && !rows->IsEmpty()) {
        // write_data finds the row again by this number.
        m_rownum = rows->FieldByName(QStringLiteral("rownum"))->AsInteger();
        // The field must be set before the switch below, because ValueKind reads its key.
        dbl_field->SetKeyValue(rows->FieldByName(QStringLiteral("field_id"))->AsString());
        dbl_type->SetKeyValue(rows->FieldByName(QStringLiteral("field_type_id"))->Value());
        const QString fix = rows->FieldByName(QStringLiteral("fix_value"))->AsString();
        // The raw value goes into the plain edit for every kind, so it shows up there if the user
        // changes to a plain field.
        e_fix_value->setText(fix);
        // The column holds the opposite sense of the box: "n" (not nullable) means required.
        cb_required->setChecked(rows->FieldByName(QStringLiteral("nullable"))->AsString() == QLatin1String("n"));
        switch (ValueKind()) {
        case THeadFieldValueKind::PartGroup:
            dbl_artgroup->SetKeyValue(fix);
            break;
        case THeadFieldValueKind::StatcodeType:
            dbl_statcode_type->SetKeyValue(fix);
            break;
        case THeadFieldValueKind::Currency:
            dbl_currency->SetKeyValue(fix);
            break;
        case THeadFieldValueKind::Brand:
            // An empty value gives 0 and "12" gives 12; text that is not a number also becomes 0,
            // thus no brand.
            dbl_brand->SetKeyValue(fix.isEmpty() ? QVariant(0) : QVariant(fix.toInt()));
            break;
        case THeadFieldValueKind::Supplier:
            SetSupplier(fix);
            break;
        case THeadFieldValueKind::Plain:
            break;
        }
    }
    // Taken after loading, so that write_data can tell an unchanged field from a changed one.
    m_openingField = dbl_field->KeyValue().toString();
    ShowValueControl();
    FinishCreate();
}

Tfile_headfields_edit_frm::~Tfile_headfields_edit_frm()
{
    // The lookups are child widgets and are destroyed after the members of this class, so they
    // must let go of m_typeSource and m_fieldSource while these still exist.
    for (TZDBLookupComboBox *l : {dbl_field, dbl_type, dbl_artgroup, dbl_statcode_type, dbl_currency, dbl_brand})
        l->SetListSource(nullptr);
}

// Worked out from the current key at each call, so it cannot lag behind the field lookup.
THeadFieldValueKind Tfile_headfields_edit_frm::ValueKind() const
{
    return HeadFieldValueKind(m_request.processType, dbl_field->KeyValue().toString());
}

// Switches visibility first, then attaches the list of the current kind if it has none yet. A list
// is thus fetched only when a field needs it, and once attached it is not fetched again on later
// changes.
void Tfile_headfields_edit_frm::ShowValueControl()
{
    const THeadFieldValueKind kind = ValueKind();
    e_fix_value->setVisible(kind == THeadFieldValueKind::Plain);
    ce_supplier->setVisible(kind == THeadFieldValueKind::Supplier);
    m_supplier_address->setVisible(kind == THeadFieldValueKind::Supplier);
    dbl_artgroup->setVisible(kind == THeadFieldValueKind::PartGroup);
    dbl_statcode_type->setVisible(kind == THeadFieldValueKind::StatcodeType);
    dbl_currency->setVisible(kind == THeadFieldValueKind::Currency);
    dbl_brand->setVisible(kind == THeadFieldValueKind::Brand);
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    if (!lists)
        return;
    // When a getter throws, the list stays unset, so the next change to that kind tries again.
    try {
        if (kind == THeadFieldValueKind::PartGroup && !dbl_artgroup->ListDataSet())
            dbl_artgroup->SetListSource(lists->GetArtgroupDS(0, QString(), QString()));
        if (kind == THeadFieldValueKind::StatcodeType && !dbl_statcode_type->ListDataSet())
            dbl_statcode_type->SetListSource(lists->GetStatcodeTypeDS());
        if (kind == THeadFieldValueKind::Currency && !dbl_currency->ListDataSet())
            dbl_currency->SetListSource(lists->GetCurrencyDS());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Loads by guid with id 0, the reverse of ChooseSupplier, which passes an id and takes the guid
// from the call.
void Tfile_headfields_edit_frm::SetSupplier(const QString &guid)
{
    int id = 0;
    QString kept = guid, tax;
    LoadCustomerIntoControls(id, kept, tax, 0, ce_supplier, m_supplier_address, nullptr, nullptr, nullptr, true,
                             nullptr);
    // An empty guid always means no supplier, whatever the call left in kept.
    m_supplierGuid = guid.isEmpty() ? QString() : kept;
}

void Tfile_headfields_edit_frm::ChooseSupplier()
{
    TPartSupplierChoice choice;
    choice.owner = this;
    choice.currentSupplierGuid = m_supplierGuid;
    // The typed text is a search term only while no supplier is chosen; otherwise the current guid
    // is passed alone.
    choice.searchText = m_supplierGuid.isEmpty() ? ce_supplier->text().trimmed() : QString();
    const int id = TPartsServices::ChoosePartSupplier(choice);
    // Without a choice the previous supplier, text and address stay as they were.
    if (id <= 0)
        return;
    int cusId = id;
    QString guid, tax;
    LoadCustomerIntoControls(cusId, guid, tax, 0, ce_supplier, m_supplier_address, nullptr, nullptr, nullptr, true,
                             nullptr);
    m_supplierGuid = guid;
}

// Runs in three stages: required lookups and duplicates, the value with its description, then the
// row. Every refusal comes before Edit or Append, so a failed call leaves no half-written row.
bool Tfile_headfields_edit_frm::write_data()
{
    const QString field = dbl_field->KeyValue().toString();
    // Returns false so that a check can report, set the focus and leave in one statement. With the
    // default text, "Mező típus" gives "Mező típus required!".
    auto required = [this](const QString &caption, QWidget *focus) {
        AppMessageDlg(FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {caption}), mtError, mbOK);
        focus->setFocus();
        return false;
    };
    if (field.isEmpty())
        return required(GetLangText(0, QStringLiteral("Mező azonosító")), dbl_field);
    if (dbl_type->KeyValue().toString().isEmpty())
        return required(GetLangText(0, QStringLiteral("Mező típus")), dbl_type);
    // An existing row that keeps its field skips both duplicate checks; changing the field, or
    // adding a row, runs them.
    const bool sameRow = m_request.mode == 1 && field == m_openingField;
    if (!sameRow) {
        // In mode 1 the row's own number is left out; a new row has none yet and is compared with
        // all.
        if (holdsField(m_request.startFields, field, m_request.mode == 1 ? m_rownum : 0)) {
            AppMessageDlg(FormatB(storeText(1012805), {storeText(1012794)}), mtError, mbOK);
            return false;
        }
        // Only for direction "IN" must a field not be both a head field and a line field. The
        // second text id names the list in which the field was found.
        if (m_request.direction == QLatin1String("IN") && holdsField(m_request.lineFields, field, 0)) {
            AppMessageDlg(FormatB(storeText(1012805), {storeText(1003178)}), mtError, mbOK);
            return false;
        }
    }
    QString value, description;
    // Only the control of the current kind is read, so leftovers in hidden controls do not reach
    // the row.
    switch (ValueKind()) {
    case THeadFieldValueKind::Supplier:
        // The guid decides, not the text: a typed name without a chosen supplier is stored as an
        // empty value and an empty description.
        value = m_supplierGuid;
        description = m_supplierGuid.isEmpty() ? QString() : ce_supplier->text();
        break;
    case THeadFieldValueKind::PartGroup:
        value = dbl_artgroup->KeyValue().toString();
        description = dbl_artgroup->Text();
        break;
    case THeadFieldValueKind::StatcodeType:
        value = dbl_statcode_type->KeyValue().toString();
        description = dbl_statcode_type->Text();
        break;
    case THeadFieldValueKind::Currency:
        value = dbl_currency->KeyValue().toString();
        description = dbl_currency->Text();
        break;
    case THeadFieldValueKind::Brand:
        value = dbl_brand->KeyValue().toInt() > 0 ? dbl_brand->KeyValue().toString() : QString();
        description = value.isEmpty() ? QString() : dbl_brand->Text();
        break;
    // The description stays empty, which also clears one left from an earlier kind.
    case THeadFieldValueKind::Plain:
        value = e_fix_value->text();
        break;
    }
    TDataSet *rows = m_request.startFields;
    if (!rows)
        return false;
    if (!rows->Active())
        rows->Open();
    // The cursor may have moved since the form opened, so the row is looked up by rownum. The
    // break leaves the cursor on it for Edit; if the row is gone, nothing is written.
    if (m_request.mode == 1) {
        bool found = false;
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName(QStringLiteral("rownum"))->AsInteger() == m_rownum) {
                found = true;
                break;
            }
        if (!found)
            return false;
        rows->Edit();
    } else {
        // The new number follows that of the last row: 1, 2, 5 gives 6, and an empty set starts at
        // 1. This counts on the last row having the highest rownum. It is read before Append,
        // which moves to the new row.
        int next = 1;
        if (!rows->IsEmpty()) {
            rows->Last();
            next = rows->FieldByName(QStringLiteral("rownum"))->AsInteger() + 1;
        }
        rows->Append();
        rows->FieldByName(QStringLiteral("rownum"))->SetValue(next);
    }
    rows->FieldByName(QStringLiteral("field_id"))->SetValue(field);
    rows->FieldByName(QStringLiteral("field_type_id"))->SetValue(dbl_type->KeyValue());
    rows->FieldByName(QStringLiteral("fix_value"))->SetValue(value);
    rows->FieldByName(QStringLiteral("fix_value_description"))->SetValue(description);
    rows->FieldByName(QStringLiteral("nullable"))
        ->SetValue(cb_required->isChecked() ? QStringLiteral("n") : QStringLiteral("y"));
    // Posts to the request's data set only.
    rows->Post();
    return true;
}

// The form lives only for this call, within the lifetime of the request it refers to. Cancelling
// returns false and leaves the row's values untouched.
bool EditFileHeadField(TFormatHeadFieldEdit &request)
{
    Tfile_headfields_edit_frm form(request);
    return form.exec() == QDialog::Accepted;
}

// Puts the editor into the slot of TExchangeServices, so callers reach it without including this
// form. The lambda captures nothing, so no object has to be kept alive for it.
void RegisterHeadFieldEditor()
{
    TExchangeServices::EditFormatHeadFieldSlot() = [](TFormatHeadFieldEdit &request) {
        return EditFileHeadField(request);
    };
}
