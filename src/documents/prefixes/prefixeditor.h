#pragma once
// The prefix editor (`Tprefix_editor_frm`, "Prefix szerkesztő"): administrators search
// the voucher prefixes, create, copy, change, delete and restore them. A new prefix
// (or a copy) exists on the server from the start as a placeholder record that a
// cancel removes again; a change holds the record's lock until it is saved or
// cancelled. The data page edits the fields every voucher kind has: the prefix text,
// its name, the serial length and the direction.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tprefix_editor_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tprefix_editor_frm(QWidget *owner = nullptr);
    ~Tprefix_editor_frm() override;

    QTabWidget *pctrl_main = nullptr;
    QWidget *ts_Prefix_search = nullptr, *ts_Prefix_data = nullptr;
    // Search page.
    QComboBox *dbcb_prefix_group = nullptr;
    QLineEdit *eb_search_description = nullptr, *eb_search_prefix = nullptr;
    QCheckBox *cb_partname = nullptr, *cb_deleted = nullptr, *cb_kimeno = nullptr, *cb_bejovo = nullptr;
    QPushButton *btn_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_copy_rec = nullptr,
                *b_list = nullptr, *b_exit = nullptr;
    // Data page.
    QLineEdit *eb_prefix = nullptr, *eb_description = nullptr;
    QSpinBox *ce_ser_length = nullptr;
    QRadioButton *rb_in = nullptr, *rb_out = nullptr;
    QPushButton *b_save = nullptr, *b_cancel = nullptr;

    std::unique_ptr<TZRpcClientDBQuery> q_prefix;
    int currentId = 0, currentGroup = 0, previousId = 0;
    bool isNew = false, isModify = false;

    void search_prefix();
    void eb_search_descriptionChange();
    void cb_bejovoClick(QCheckBox *sender);
    void b_new_recClick();
    void b_mod_recClick();
    void b_copy_recClick();
    void b_del_recClick();
    void b_saveClick();
    void cancel();
    void b_listClick();
    // The data page for the current prefix (read-only unless new or modify).
    void ShowData();
    bool write_prefix();
    bool write_empty_prefix_record();
    // Removes a prefix with everything hanging on it (a placeholder or a cancelled copy).
    void HardDelete(int prefixId);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void rowChanged();
    void setEditing(bool on);
    int focusedValue(const char *field) const;
    QString focusedText(const char *field) const;
    std::unique_ptr<TDataSource> m_source;
    bool m_locked = false;
};

// The rights check, then the modal window.
void ShowPrefixEditor();
