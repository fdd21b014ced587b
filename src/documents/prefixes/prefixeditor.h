#pragma once
// The prefix editor (`Tprefix_editor_frm`, "Prefix szerkesztő"): administrators search
// the voucher prefixes, create, copy, change, delete and restore them. A new prefix
// (or a copy) exists on the server from the start as a placeholder record that a
// cancel removes again; a change holds the record's lock until it is saved or
// cancelled. The data page shows the page of the prefix's voucher kind; the number
// layout page sets how voucher numbers are built while no prefix exists.

#include "controls/zform.h"

#include <QHash>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QLabel;
class TPrefixKindPage;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDBCheckComboBox;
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
    // Shown where the main window shows its brand and site choices.
    TZDBCheckComboBox *dbc_brands = nullptr, *dbc_site = nullptr;
    QPushButton *btn_search = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new_rec = nullptr, *b_mod_rec = nullptr, *b_del_rec = nullptr, *b_copy_rec = nullptr,
                *b_list = nullptr, *b_exit = nullptr;
    // Data page: the pages of the voucher kinds; the fields every kind has point to the
    // page of the open prefix.
    QTabWidget *pctrl_prefix = nullptr;
    QHash<QString, TPrefixKindPage *> kindPages;
    TPrefixKindPage *page = nullptr;
    QLineEdit *eb_prefix = nullptr, *eb_description = nullptr;
    QSpinBox *ce_ser_length = nullptr;
    QRadioButton *rb_in = nullptr, *rb_out = nullptr;
    QPushButton *b_save = nullptr, *b_cancel = nullptr, *b_next_rec = nullptr, *b_prev_rec = nullptr,
                *b_mod_rec_data = nullptr, *b_log = nullptr;
    // Number layout page ("Prefix felépítése").
    QWidget *ts_prefix = nullptr;
    QSpinBox *ce_prefix_length = nullptr, *ce_prefix_full_length = nullptr, *ce_prefix_year = nullptr,
             *ce_prefix_year_length = nullptr, *ce_prefix_site = nullptr, *ce_prefix_char_p = nullptr;
    QLineEdit *eb_prefix_char = nullptr;
    QLabel *lbl_sample = nullptr;
    QPushButton *rb_prfix_mod = nullptr, *b_prefix_exit = nullptr;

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
    void b_logClick();
    // Next (1) or previous (-1) record of the search.
    void b_prev_recClick(int step);
    // Stores the number layout of the layout page.
    void rb_prfix_modClick();
    void ShowSample();
    // The focused row of the search as column values (upper-case names).
    QVariantMap FocusedRow() const;
    // The data page for the current prefix (read-only unless new or modify).
    void ShowData();
    bool write_prefix();
    bool write_empty_prefix_record();
    // Removes a prefix with everything hanging on it (a placeholder or a cancelled copy).
    void HardDelete(int prefixId);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowChanged();
    void setEditing(bool on);
    int focusedValue(const char *field) const;
    QString focusedText(const char *field) const;
    // The window turns the main pages itself; a turn by the user goes through
    // pctrl_mainChange.
    void showMainPage(QWidget *target);
    void pctrl_mainChange(int index);
    std::unique_ptr<TDataSource> m_source;
    bool m_locked = false;
    bool m_turningPage = false;
    int m_mainIndex = 0;
};

// The rights check, then the modal window.
void ShowPrefixEditor();
