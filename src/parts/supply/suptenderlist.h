#pragma once
// "Szállítói árajánlat": the written supplier tenders by supplier, article, group, brand
// and number, as heads, lines or quantities summed per supplier and part; a tender opens
// in the supplier tender voucher to view or change, or a new one is started.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class TDataSource;
class TZButton;
class TZCheckListBox;
class TZComboEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tsup_tender_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsup_tender_frm(QWidget *owner = nullptr);
    ~Tsup_tender_frm() override;

    // The supplier (ComboEdit2) and the article number pattern (ComboEdit1).
    TZComboEdit *ComboEdit2 = nullptr, *ComboEdit1 = nullptr;
    QCheckBox *CheckBox7 = nullptr, *chk_by_items = nullptr;
    QComboBox *DBLookupComboBox4 = nullptr;
    TZCheckListBox *dbc_brands = nullptr;
    TZEdit *Edit2 = nullptr, *Edit3 = nullptr;
    // "voucher", "buyer + part", "part + buyer".
    QListWidget *ListBox1 = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_view = nullptr, *b_xls = nullptr,
             *b_print = nullptr, *b_close = nullptr;
    TZRpcClientDBQuery *Result() const { return q_list.get(); }
    int SupplierId() const { return m_supplierId; }
    int ArticleId() const { return m_articleId; }

    // False when a tender number did not split (the list stays closed).
    bool refresh();
    void b_newClick();
    // Modify (editable) or View of the current tender.
    void OpenCurrent(bool editable);
    static bool MayOpen();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void search_init();
    void ChooseSupplier();
    // The article search on the typed number, within the chosen group.
    void ChooseArticle();
    void LoadArtGroups();
    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TDataSource> m_source;
    int m_supplierId = 0, m_writtenTender = 0, m_articleId = 0;
    bool m_sums = false;
};
