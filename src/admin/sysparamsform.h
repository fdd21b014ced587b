#pragma once
// The system parameters editor ("Rendszer paraméterek"): the parameters as a tree of
// groups, the values of the chosen one in general and per brand and site, and the
// editing of a value by its type (flag, text, number, partner, colour, choice from a
// list). One user at a time; a change reaches the program's parameter cache when the
// editor closes.

#include "controls/zform.h"

#include <QStringList>
#include <memory>

class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDBLookupComboBox;
class TZEdit;
class TZLabel;
class TZMemTable;
class TZMemo;
class TZPanel;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

// The distinct parameter names of a value list's SQL, in order of appearance: a name
// starts after a colon and runs to a line break, blank, ")", ",", ";" or the end.
QStringList SysParamSqlParamNames(const QString &sql);
// Whether a node's description is a hit of the search text: every non-empty trimmed
// line of it occurs in the description (letter case ignored), and there is one.
bool SysParamSearchHit(const QString &searchText, const QString &description);

class Tsysparam_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsysparam_frm(QWidget *owner = nullptr);
    ~Tsysparam_frm() override;

    // Value pages, in the order of pctrlSysparamValue.
    enum Page
    {
        PageFlag,
        PageText,
        PageNumber,
        PageCustomer,
        PageColour,
        PageLookup
    };

    QTreeWidget *grid = nullptr;
    TZMemo *e_search = nullptr;
    TZButton *btn_search = nullptr;
    TZcxGridDBTableView *grid_search = nullptr;
    TZcxGridDBTableView *g_job = nullptr;
    TZPanel *p_edit = nullptr;
    TZEdit *eb_code = nullptr;
    TZEdit *eb_desc = nullptr;
    TZEdit *eb_memo = nullptr;
    TZButton *ZBitBtn1 = nullptr;
    TZLabel *lbl_brand = nullptr;
    TZDBLookupComboBox *dbc_brand = nullptr;
    TZLabel *lbl_site = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    QStackedWidget *pctrlSysparamValue = nullptr;
    TZCheckBox *cb_flag = nullptr;
    TZMemo *eb_str = nullptr;
    TZButton *btn_memo_edit = nullptr;
    TZEdit *ce_num = nullptr;
    // The partner of a type-E parameter: its name, chosen with "..." or on leaving.
    TZEdit *ce_numedit = nullptr;
    TZButton *btn_customer = nullptr;
    TZButton *ce_coloredit = nullptr;
    TZDBLookupComboBox *dbc_value = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;
    TZButton *b_log = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_new_rec = nullptr;
    TZButton *b_delete_brand = nullptr;
    TZButton *b_close = nullptr;

    TZRpcClientDBQuery *q_levels() const { return m_levels.get(); }
    TZRpcClientDBQuery *q_1_data() const { return m_data.get(); }
    TZRpcClientDBQuery *q_value() const { return m_value.get(); }
    TZMemTable *m_search() const { return m_hits.get(); }

    bool Editing() const;
    bool Saved() const { return m_saved; }
    const QStringList &SavedCodes() const { return m_savedCodes; }
    // The colour of the colour page.
    QColor Colour() const;
    void SetColour(const QColor &colour);

    void refresh();
    // Goes to the node of the parameter id in the tree; false when it is not there.
    bool GotoNode(int paramId);
    void tvClick();
    void b_modClick();
    void b_new_recClick();
    void b_okClick();
    void b_cancelClick();
    void b_delete_brandClick();
    void b_logClick();
    void btn_searchClick();
    void grid_searchDblClick();
    void ce_numeditButtonClick();
    int CustomerId() const { return m_customerId; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Closing runs the after-save actions.
    void done(int result) override;

private:
    void nodeChanged();
    void dataAfterScroll();
    bool PermissionCheck();
    void data_to_edit();
    void fillValueList();
    void panelok_enable(bool browse);
    void siteOrBrandChanged(const QString &paramName);
    int CurrentParamId() const;
    QString NodeValue(const char *field) const;
    void AfterSave();
    void eb_strExit();
    void ce_numeditExit();

    std::unique_ptr<TZRpcClientDBQuery> m_levels;
    std::unique_ptr<TZRpcClientDBQuery> m_data;
    std::unique_ptr<TZRpcClientDBQuery> m_value;
    std::unique_ptr<TZMemTable> m_hits;
    std::unique_ptr<TDataSource> m_dataSource;
    std::unique_ptr<TDataSource> m_valueSource;
    std::unique_ptr<TDataSource> m_hitSource;
    bool m_suppress = false;
    bool m_shown = false;
    int m_lastNode = 0;
    bool m_saved = false;
    QStringList m_savedCodes;
    bool m_searchEntered = false;
    int m_customerId = 0;
    QStringList m_valueParams;
};

// Opens the editor from the main menu: needs "system_params_view" or "system_params"
// and the editor lock; the lock is held until the window is gone.
void ShowSysParams();
