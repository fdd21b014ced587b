#pragma once
// The pickers of a warranty claim's coded fields at the importer: customer concern codes by
// category and sub-category, the code lists of the kinds 1, 2, 3, 6, 7 and 8 (campaign codes
// are told apart by their operation code), the repair type of a new claim and the diagnostic
// codes of a visit; and the look-ups and display texts of the codes. All of them read the
// lists of the session's warranty data module and call no server themselves.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZMemTable;
class TZRadioGroup;
class TZRpcClientDBDataset;

// The five categories of the concern codes, in the order of the category group.
QString GweCccCategory(int item);

class TIMP_GWE_CCC_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_CCC_frm(QWidget *owner = nullptr);
    ~TIMP_GWE_CCC_frm() override;

    TZRadioGroup *rgrp_category = nullptr;
    QComboBox *lcb_SubCategory = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    TZMemTable &mem_codes() const { return *m_codes; }

    // Positions on the preset code when the list knows it, else on the first category.
    void Preset(const QString &code);
    void CategoryChanged();
    void RebuildCodes();
    QString CurrentValue(const char *field) const;

private:
    bool m_loading = false;
    QString m_category;
    std::unique_ptr<TZMemTable> m_codes;
    std::unique_ptr<TDataSource> m_source;
};

class TIMP_GWE_code_frm : public TZForm
{
    Q_OBJECT
public:
    TIMP_GWE_code_frm(int kind, QWidget *owner = nullptr);
    ~TIMP_GWE_code_frm() override;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    TZRpcClientDBDataset *List() const { return m_list; }
    void Preset(const QString &code, const QString &operationCode);
    QString CurrentValue(const char *field) const;

private:
    int m_kind = 0;
    TZRpcClientDBDataset *m_list = nullptr;
    std::unique_ptr<TDataSource> m_source;
};

class TIMP_GWE_choose_type_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_choose_type_frm(QWidget *owner = nullptr);
    TZRadioGroup *rgrp_types = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
};

class TIMP_GWE_diagnostic_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TIMP_GWE_diagnostic_frm(QWidget *owner = nullptr);
    QWidget *panel_data = nullptr;
    QCheckBox *chk_malfunction = nullptr;
    // e_11 .. e_66 (row, cell), e_71 .. e_73, e_81, e_82.
    QLineEdit *e[6][6] = {}, *e7[3] = {}, *e8[2] = {};
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    // Values shown but not editable.
    void SetReadOnly(bool readOnly);
};

bool ChooseGweCccCode(QString &code, QString &description);
bool GetGweCccDescription(const QString &code, QString &description);
QString GweCccDisplayText(const QString &code);
// Kinds 1, 2, 3, 6, 7 and 8; the operation code is the campaign's (kind 8) preset and result.
bool ChooseGweCode(int kind, QString &code, QString &description, QString &operationCode);
bool GetGweCodeDescription(int kind, const QString &code, QString &description, QString &operationCode);
QString GweCodeDisplayText(int kind, const QString &code);
// 1 to 4, or -1 when cancelled.
int ChooseGweRepairType();
bool EditGweDiagnosticCodes(bool readOnly, QString &malfunction, QString &codes1to6, QString &code7, QString &code8);

// The job editor's slots of the repair order take the importer's codes from here.
void RegisterImporterWarrantyCodeSlots();
