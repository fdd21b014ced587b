#pragma once
// The editor of one head field of a file-format definition ("A folyamat indításakor a
// képernyőn megadandó mezők"): a value asked when a job of the format starts, or fixed in
// the definition. It works on the definition window's data sets only; that window saves.
// The value control follows the format's process type and the field: a part group,
// supplier, statistical-code type, currency or brand chooser, else a plain edit.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QPlainTextEdit;
class TDataSet;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboEdit;
class TZDBLookupComboBox;
class TZEdit;
struct TFormatHeadFieldEdit;

// Which value control a field of a process type takes.
enum class THeadFieldValueKind
{
    Plain,
    PartGroup,
    Supplier,
    StatcodeType,
    Currency,
    Brand
};
THeadFieldValueKind HeadFieldValueKind(const QString &processType, const QString &fieldId);

class Tfile_headfields_edit_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tfile_headfields_edit_frm(TFormatHeadFieldEdit &request);
    ~Tfile_headfields_edit_frm() override;

    TZDBLookupComboBox *dbl_field = nullptr;
    TZDBLookupComboBox *dbl_type = nullptr;
    TZCheckBox *cb_required = nullptr;
    TZEdit *e_fix_value = nullptr;
    TZDBLookupComboBox *dbl_artgroup = nullptr;
    TZComboEdit *ce_supplier = nullptr;
    QPlainTextEdit *m_supplier_address = nullptr;
    TZDBLookupComboBox *dbl_statcode_type = nullptr;
    TZDBLookupComboBox *dbl_currency = nullptr;
    TZDBLookupComboBox *dbl_brand = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    // The supplier kept with the edit (empty: none).
    QString SupplierGuid() const { return m_supplierGuid; }
    void SetSupplier(const QString &guid);
    // The control of the chosen field's value is shown, the others hidden.
    void ShowValueControl();
    THeadFieldValueKind ValueKind() const;
    // "&Rendben": false (and a message) when the row cannot be written.
    bool write_data();
    void ChooseSupplier();

private:
    TFormatHeadFieldEdit &m_request;
    std::unique_ptr<TDataSource> m_typeSource, m_fieldSource;
    QString m_supplierGuid;
    QString m_openingField;
    int m_rownum = 0;
};

// The editor on the request's data sets; true when the row was written.
bool EditFileHeadField(TFormatHeadFieldEdit &request);

void RegisterHeadFieldEditor();
