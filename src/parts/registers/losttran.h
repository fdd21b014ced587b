#pragma once
// The lost sales of the own site ("Lost sales"): grouped by the dimensions the user
// chose, in their order, with the quantity or the number of searches; exported or
// printed, kept as named criteria sets, and a provisional single row reclassified as an
// ordinary lost sale.

#include "controls/zform.h"
#include "parts/core/lostsales.h"

#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

class Tlosttran_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlosttran_frm(QWidget *owner = nullptr);
    ~Tlosttran_frm() override;

    TZComboEdit *ce_part = nullptr;
    QComboBox *dbc_artgroup = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr, *dbc_usr = nullptr, *dbc_lostsaletype = nullptr;
    TZDateEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QCheckBox *chk_by_item = nullptr, *chk_quantity = nullptr, *chk_searchno = nullptr;
    QListWidget *ListBox1 = nullptr;
    QPushButton *b_interval = nullptr, *Button1 = nullptr, *b_search = nullptr, *b_xls = nullptr, *b_print = nullptr,
                *b_type_mod = nullptr, *b_reset = nullptr, *b_sscsave = nullptr, *b_sscload = nullptr,
                *b_close = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *q_sum() const { return m_query.get(); }

    // The chosen dimensions as positions, in display order.
    QList<int> Dimensions() const;
    void SetDimensions(const QList<int> &positions);
    qiro::parts::TLostSalesCriteria Criteria() const;

    void refresh();
    void Button1Click();
    void b_type_modClick();
    void b_resetClick();
    void b_sscsaveClick();
    void b_sscloadClick();
    void LoadCriteriaSet(Tsscload_frm *load);

protected:
    void done(int result) override;

private:
    void search_reset();
    void valueToggled(qiro::parts::TLostSalesValueBox box);
    void loadArtGroups();
    void updateTypeButton();
    void loadDefaultSet();
    QStringList dimensionNames() const;

    std::unique_ptr<TDataSource> m_source, m_usersSource;
    std::unique_ptr<TZRpcClientDBQuery> m_query, m_users;
    std::unique_ptr<TZMemTable> m_layout;
    qiro::parts::TLostSalesQuery m_built;
    int m_articleId = 0;
    int m_datePreset = 5;
    QString m_defaultSetId, m_setId;
    bool m_loading = false;
};

void ShowLostSales(QWidget *owner = nullptr);
