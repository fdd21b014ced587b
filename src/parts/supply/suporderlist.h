#pragma once
// The supplier order list ("Supplier orders"): the own site's supplier orders and their
// lines searched by order, supplier, part, dates, states and repair order, shown by line,
// by order or summed per part; orders are opened in the order voucher, lines cancelled,
// the project of a line or of a whole order changed, and other windows pick open order lines
// from it.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class QLineEdit;
class QAction;
class QMenu;

// How a caller opens the list.
struct TSupOrderListArgs
{
    int orderType = 0;
    // Bits 0 to 6: the states 10, 20, 30, 40, 70, 80, 90 checked and fixed (0: free).
    int stateBits = 0;
    int artGroupId = 0, siteId = 0, fixedArticle = 0, fixedSupplier = 0;
    // Below 0: the views free; else this view, fixed.
    int viewIndex = -1;
    QString orderNumber, ownOrderNumber, supplierText, articleText, orderTypeList, projectGuid;
    bool searchByPart = false, multiSelect = false, excludeSuspended = false, clearCreationDates = false,
         onlyWithoutArticle = false;
    // A chooser: Ok shown, the chosen line ids returned.
    bool choose = false;
};

class Tsuporder_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsuporder_frm(QWidget *owner = nullptr);
    ~Tsuporder_frm() override;

    static bool MayOpen();
    void Preset(const TSupOrderListArgs &args);
    QStringList Chosen() const { return m_chosen; }
    TZRpcClientDBQuery *Rows() const { return m_rows.get(); }

    QListWidget *DBLookupComboBox1 = nullptr, *ListBox1 = nullptr, *dbc_brands = nullptr;
    QComboBox *dbc_statcodetype = nullptr;
    QLineEdit *e_project = nullptr;
    QPushButton *b_prjsel = nullptr;
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit1 = nullptr, *Edit4 = nullptr;
    TZComboEdit *ComboEdit2 = nullptr, *ComboEdit1 = nullptr;
    TZDateEdit *de_credate_from = nullptr, *de_credate_to = nullptr, *de_supplydate_from = nullptr,
               *de_supplydate_to = nullptr, *de_completdate_from = nullptr, *de_completdate_to = nullptr,
               *de_senddate_from = nullptr, *de_senddate_to = nullptr;
    // The repair order the lines were ordered for: its vehicle's registration number, its number.
    QLineEdit *Edit6 = nullptr, *Edit5 = nullptr;
    // The "&---" buttons of the four date pairs: the interval dialog on the pair.
    QPushButton *b_dates[4] = {};
    QCheckBox *chk_state[7] = {};
    QCheckBox *chk_kes_szall = nullptr, *chk_by_items = nullptr, *CheckBox7 = nullptr, *chk_all = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_search = nullptr, *b_clear = nullptr, *b_modify = nullptr,
                *b_view = nullptr, *b_delete = nullptr, *b_log = nullptr, *b_xls = nullptr,
                *b_print = nullptr, *b_ok = nullptr, *b_cancel = nullptr, *b_sprint = nullptr;
    QMenu *itemmenu = nullptr;
    QAction *m_mod_project = nullptr;

    void b_searchClick();
    void b_newClick();
    void b_modifyClick(bool editable);
    void b_deleteClick();
    void b_okClick();
    void b_sprintClick();
    void ClearFilters();
    // Shows the pop-up menu's items that apply to the focused row.
    void itemmenuPopup();
    void m_mod_projectClick();

protected:
    // The list's keys (New, Modify, Delete, part information); true when the key was one.
    bool ListKey(const QKeyEvent *event);
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FilterChanged();
    void RowChanged();
    QVariant RowValue(const char *field) const;
    bool SplitNumber(QLineEdit *edit, QString &prefix, int &year, int &serial);
    void Focus(int key);

    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_fixedArticle = 0, m_fixedSupplier = 0, m_rememberedKey = 0, m_searchedView = 0;
    // Per date pair (creation, supply, completion, send) the interval preset last applied, -1 none.
    int m_datePresets[4] = {-1, -1, -1, -1};
    bool m_searchedByItems = true, m_loading = false, m_choose = false, m_excludeSuspended = false,
         m_onlyWithoutArticle = false;
    QString m_projectGuid;
    QStringList m_chosen;
};

// The list as a chooser of order lines; true with the chosen line ids.
bool ChooseSupplierOrderLines(QWidget *owner, TSupOrderListArgs args, QStringList &chosen);
// The list from the main menu; with a project, the project's order lines.
void ShowSupplierOrderList(QWidget *owner, const QString &projectGuid = QString());
