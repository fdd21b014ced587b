#pragma once
// Saved search criteria: a search window writes its filter controls and grid layout
// into rows (Tssc_saveform) and stores them on the server as a named set; the load
// window (Tsscload_frm) lists the sets of the window, manages them and reads a set
// back into the controls.

#include <functional>
#include "controls/zform.h"
#include "rpc/dataset.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QStringList>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class TDataSet;
class TZButton;
class TZCustomComboEdit;
class TZCustomDateEdit;
class TZDateEdit;
class TZCustomMaskEdit;
class TZCustomNumEdit;
class TZDBCheckComboBox;
class TZDBLookupControl;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxDBPivotGrid;
class TZcxGridDBBandedTableView;
class TZcxGridDBColumn;
class TZcxGridDBTableView;

class Tssc_saveform : public TZForm
{
    Q_OBJECT
public:
    explicit Tssc_saveform(QWidget *owner = nullptr);
    ~Tssc_saveform() override;

    QLabel *lb_sscname;
    QLineEdit *e_sscname;
    QCheckBox *chk_default_user;
    QCheckBox *chk_own;
    TZButton *ZButton1; // OK
    TZButton *ZButton2; // Cancel
    TZMemTable *m_savetable() const { return m_rows.get(); }

    void Set_formid(int formId, const QString &setId);
    QString SetId() const { return m_setId; }

    void add_checkbox(int fieldId, bool checked, bool grayed, const QString &hiddenMark = QString());
    void add_int(int fieldId, int value, const QString &hiddenMark = QString(), int columnIndex = -1);
    void add_date(int fieldId, int columnIndex, const QString &hiddenMark, const QDateTime &value);
    void add_float(int fieldId, int columnIndex, const QString &hiddenMark, double value);
    void add_str(int fieldId, const QString &text, const QString &hiddenMark = QString(), int columnIndex = -1);
    void add_strings(int fieldId, const QStringList &items, const QStringList *reference = nullptr);
    // One row per record checked in the control: its key as an integer or as text.
    void add_lookup_keys(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark = QString(),
                         int columnIndex = -1);
    void add_lookup_key_strs(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark = QString(),
                             int columnIndex = -1);
    void add_grid_layout(int fieldId, TZcxGridDBTableView *view);
    // The same for a banded view (its columns are table-view columns under bands).
    void add_banded_grid_layout(int fieldId, TZcxGridDBBandedTableView *view);
    // The same for a plain table whose columns show the fields given, in order.
    void add_table_layout(int fieldId, const QTableView *view, const QStringList &fields);
    // One row per field that is not hidden: place, summary and top values.
    void add_pivot_layout(int fieldId, TZcxDBPivotGrid *grid);

    void ZButton1Click();

private:
    void appendRow(int fieldId, const QString &value, const QString &hiddenMark, int columnIndex);
    void appendLookupKeys(int fieldId, TZDBCheckComboBox *lookup, const QString &hiddenMark, int columnIndex,
                          bool asText);
    std::unique_ptr<TZMemTable> m_rows;
    int m_formId = 0;
    QString m_setId;
};

class Tsscload_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsscload_frm(QWidget *owner = nullptr);
    ~Tsscload_frm() override;

    TZcxGridDBTableView *tv;
    TZButton *b_ok;
    TZButton *b_cancel;
    TZButton *b_del;
    TZButton *BtnDefault;
    TZButton *Btn_own;
    TZButton *b_modify;
    QCheckBox *only_own;
    // "Csak Zentho ": only the maker's (reserved) sets; shown where a caller offers it.
    QCheckBox *only_zentho;
    TZMemTable *q_ssc_load() const { return m_list.get(); }
    // The default button only makes a set the user's default: it stays closed on the set
    // that is the user's default already (set before the form id).
    bool DefaultButtonSetsOnly = false;
    // Only a common set or the user's own is deleted, whatever rights the user holds.
    bool DeleteOnlyCommonOrOwn = false;
    // Alt+F12: the chosen set as a script of inserts into saved_search_crit for another
    // database, the head row marked reserved when asked; the file written, empty when none.
    QString ExportSetScript();
    // The script lines of a set's rows (id, sorszam, form, field, value), in their order.
    static QStringList SetScriptLines(const QList<QVariantList> &rows, bool reserved);
    TZRpcClientDBQuery *m_load() const { return m_rows.get(); }

    void Set_formid(int formId);
    void re_fresh();
    // Reads the rows of a set; true when it has any.
    bool open_ssc(const QString &setId);
    QString SelectedSetId() const;
    // The chosen set's name (the value of its head row).
    QString SelectedSetName() const;

    bool get_bool(int fieldId, bool defaultValue) const;
    int get_int(int fieldId, int defaultValue) const;
    // Every row of a field kept once per value (lists of indexes), in their order.
    QList<int> get_ints(int fieldId) const;
    double get_float(int fieldId) const;
    QString get_str(int fieldId) const;
    QDateTime Get_date(int fieldId) const;

    void load_checkbox(int fieldId, QCheckBox *checkBox, bool defaultValue);
    void load_edit(int fieldId, QLineEdit *edit);
    // Checked of any checkable button (check box, radio button, tool button).
    void load_button(int fieldId, QAbstractButton *button, bool defaultValue);
    void load_maskedit(int fieldId, TZCustomMaskEdit *edit);
    void load_memo(int fieldId, QPlainTextEdit *memo);
    void load_numedit(int fieldId, TZCustomNumEdit *edit);
    // The text; with clearValue the edit's stored value becomes -1.
    void load_comboedit(int fieldId, TZCustomComboEdit *edit, bool clearValue = false);
    void load_dateedit(int fieldId, TZCustomDateEdit *edit);
    // A date interval kept by its preset of the date-interval dialog: the interval the
    // preset gives today, or empty dates where the dates were typed (kept as -1); the
    // preset returned.
    int load_date_preset(int fieldId, TZDateEdit *fromEdit, TZDateEdit *toEdit);
    void load_combobox(int fieldId, QComboBox *combo);
    // The key value of a lookup (integer or text), only while its list is open.
    void load_lookup(int fieldId, TZDBLookupControl *lookup);
    void load_lookup_str(int fieldId, TZDBLookupControl *lookup);
    // Checks the stored keys ("ALL": every record); one found key is also the value.
    void load_lookup_selection(int fieldId, TZDBCheckComboBox *lookup, bool textKeys);
    void load_strings(int fieldId, QChar separator, const QStringList *reference, QStringList *notChosen, QStringList &target);
    void load_layout_table(int fieldId, TZMemTable *table);
    static bool in_strings(const QStringList &list, const QString &text);
    // A value of a row of a layout table (null where the table has no such column), and the
    // view's column the row names: the first of that field name, none when it is not
    // offered for customising.
    static QVariant ssc_layout_value(TDataSet *layout, int row, const char *column);
    static TZcxGridDBColumn *ssc_layout_column(TZcxGridDBTableView *view, TDataSet *layout, int row);
    // Applies a layout table (from load_layout_table) to a view.
    static void ssc_apply_grid_layout(TZcxGridDBTableView *view, TDataSet *layout);
    static void ssc_apply_view_layout(TZcxGridDBTableView *view, TDataSet *layout) { ssc_apply_grid_layout(view, layout); }
    static void ssc_apply_banded_layout(TZcxGridDBBandedTableView *view, TDataSet *layout);
    // A layout table as the rows of a plain table's layout (field name, layout text).
    static QList<QPair<QString, QString>> ssc_table_layout_rows(TDataSet *layout);
    static void ssc_apply_pivot_layout(TZcxDBPivotGrid *grid, TDataSet *layout);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QVariant Cell(const QString &field) const;
    void UpdateButtons();
    void Changed(const QString &positionOn);
    int FindRow(int fieldId) const;
    std::unique_ptr<TZMemTable> m_list;
    std::unique_ptr<TDataSource> m_listSource;
    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    int m_formId = 0;
    bool m_refreshing = false;
};

// The default criteria set of a search window for the session's user: the user's own
// assignment before everybody's (user -1); empty unless exactly one set results.
QString DefaultSavedSearchSetId(int formId);
// Opens the user's default set of the window (DefaultSavedSearchSetId) and hands it to
// apply; false when there is none or it cannot be read.
bool LoadDefaultSavedSearchSet(QWidget *owner, int formId, const std::function<void(Tsscload_frm &)> &apply);
// The name a set was saved under (empty when the server does not know the set).
QString SavedSearchSetName(const QString &setId);
// The set of the window saved under that name (empty when none or several).
QString SavedSearchSetIdByName(int formId, const QString &name);

// The table view's options a saved set keeps under their common ids: the footer (9995),
// the group-by box (9996), the group footers' mode (9997) and column filtering (9998).
void AddGridViewOptions(Tssc_saveform &form, TZcxGridDBTableView *view);
void LoadGridViewOptions(const Tsscload_frm &form, TZcxGridDBTableView *view);
