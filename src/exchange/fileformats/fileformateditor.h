#pragma once
// The editor of one file format definition ("Export-Import fájl formátum"): the head, the
// fields asked when a run starts, the line types and the fields of the lines. The whole
// definition lives in the window's data sets until "&Rendben" checks the rules and stores
// it in one call as a new version; "&Mégsem" sends nothing.

#include "controls/zform.h"

#include <QString>
#include <QVariant>

#include <memory>

class QGroupBox;
class TDataSet;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZComboBox;
class TZDBLookupComboBox;
class TZEdit;
class TZRadioGroup;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;
class TZSpinEdit;

class Tfile_format_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tfile_format_insupd_frm(QWidget *owner, const QString &processType, const QString &code, int version, int mode);
    ~Tfile_format_insupd_frm() override;

    QWidget *p_head = nullptr;
    TZDBLookupComboBox *dbc_format_type = nullptr;
    TZEdit *e_format_head = nullptr;
    TZEdit *e_format_name = nullptr;
    TZDBLookupComboBox *dbc_tab_type = nullptr;
    TZEdit *e_separator = nullptr;
    TZCheckBox *chk_tab = nullptr;
    TZEdit *e_encoding = nullptr;
    TZRadioGroup *grgp_write_mod = nullptr;
    TZDBLookupComboBox *dbc_functioncode = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZCheckBox *chk_item_header_name = nullptr;
    QGroupBox *gb_headfields = nullptr, *gb_lines = nullptr, *gb_items = nullptr;
    TZcxGridDBTableView *tv_headfields = nullptr, *tv_lines = nullptr, *tv_items = nullptr;
    TZButton *b_new_rec = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_del_rec = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    TZRpcClientDBDataset *q_fields() const { return m_fields.get(); }
    TZRpcClientDBDataset *q_headfields() const { return m_headfields.get(); }
    TZRpcClientDBDataset *q_lines() const { return m_lines.get(); }
    TZRpcClientDBDataset *q_items() const { return m_items.get(); }
    TDataSource *FieldsSource() const { return m_fieldsSource.get(); }

    // Loads the definition; false when the server refused (the error was shown).
    bool LoadDefinition();
    // Makes a grid the active one (0 start-time fields, 1 line types, 2 line fields; -1 the head).
    void SetActiveGrid(int grid);
    int ActiveGrid() const { return m_active; }
    void UpdateButtons();
    void NewOrModify(bool modify);
    void DeleteRow();
    // Checks and stores; true when the server stored the definition.
    bool write_data();

    QString StoredCode() const { return m_storedCode; }
    int StoredVersion() const { return m_storedVersion; }
    QString InOut() const { return m_inOut; }
    QString LayoutKey() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutChanged();
    void filterItems();
    QString currentLineType() const;

    QString m_processType, m_code, m_inOut;
    int m_version = 0, m_mode = 0, m_active = -1;
    QVariant m_head;
    std::unique_ptr<TZRpcClientDBDataset> m_fields, m_headfields, m_lines, m_items;
    std::unique_ptr<TDataSource> m_fieldsSource, m_headfieldsSource, m_linesSource, m_itemsSource;
    QString m_storedCode;
    int m_storedVersion = 0;
};

// The line-type window ("Sor típusok") on a new (mode 0) or the current (mode 1) row.
class Tfile_lines_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Tfile_lines_edit_frm(QWidget *owner, int mode, TDataSource *lineTypes, TDataSet *lines, bool codeAllowed);
    TZDBLookupComboBox *dbc_line_type = nullptr;
    TZEdit *e_line_code = nullptr;
    TZComboBox *cb_sequence = nullptr;
    TZSpinEdit *e_sequence = nullptr;
    TZSpinEdit *e_min_length = nullptr;
    TZSpinEdit *e_max_length = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    bool write_data();

private:
    int m_mode;
    TDataSet *m_lines;
    QString m_openingType;
};

// The line-field window ("Mezők") on a new row of the current line type or the current row.
class Tfile_fields_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Tfile_fields_edit_frm(QWidget *owner, int mode, const QString &direction, const QString &layoutKey,
                          TDataSet *items, TDataSet *headfields, TDataSource *lineTypes, TDataSource *fieldTypes,
                          TDataSource *catalogue, const QString &lineType);
    TZEdit *e_line_type = nullptr;
    TZSpinEdit *e_tab_number = nullptr;
    TZDBLookupComboBox *dbc_field = nullptr;
    TZDBLookupComboBox *dbc_field_type = nullptr;
    TZSpinEdit *e_start_pos = nullptr;
    TZSpinEdit *e_field_length = nullptr;
    TZEdit *e_field_name = nullptr;
    TZEdit *e_field_format = nullptr;
    TZEdit *e_fix_value = nullptr;
    TZCheckBox *chk_nullable = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;
    bool write_data();

private:
    int m_mode;
    QString m_direction, m_lineType, m_openingField, m_openingLineType;
    int m_openingOrdinal = 0;
    TDataSet *m_items, *m_headfields;
    TDataSource *m_lineTypes;
};

// Mode 0 creates, 1 modifies, 2 shows. True when the user confirmed and the definition was
// stored; the code and the stored version come back.
bool EditFileFormat(QWidget *owner, const QString &processType, const QString &code, int version, int mode,
                    QString &newCode, int &newVersion);

// The line-type and line-field windows on the editor's data sets; true when a row was stored.
bool EditFormatLineType(QWidget *owner, int mode, TDataSource *lineTypes, TDataSet *lines, bool codeAllowed);
bool EditFormatField(QWidget *owner, int mode, const QString &direction, const QString &layoutKey, TDataSet *items,
                     TDataSet *headfields, TDataSource *lineTypes, TDataSource *fieldTypes, TDataSource *catalogue,
                     const QString &lineType);
