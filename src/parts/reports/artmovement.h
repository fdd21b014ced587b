#pragma once
// The article movement of a brand's parts ("Cikk forgalom"): stock, open supplier orders,
// supplier price, locator and the issued quantities of the current month and the eleven
// before, first and last receipt, last sale and the issues of this year and last year,
// for stock planning. Its filters and grid layout are kept as named criteria sets.

#include "controls/zform.h"

#include <QDate>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TDataSource;
class TZDBCheckComboBox;
class TZMemTable;
class TZRadioGroup;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
class Tsscload_frm;

namespace qiro::parts {
struct TArtMovementCriteria;
}

class Tvolvo_partlist_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tvolvo_partlist_frm(QWidget *owner = nullptr);
    ~Tvolvo_partlist_frm() override;

    QLabel *l_site = nullptr, *l_brand = nullptr;
    QComboBox *dbc_site = nullptr, *dbc_brand = nullptr, *dbc_currency = nullptr, *dbc_pricetype = nullptr;
    TZDBCheckComboBox *dbc_artgroups = nullptr, *dbc_custypes = nullptr;
    QCheckBox *chk_factory = nullptr;
    TZRadioGroup *rgrp_layout = nullptr;
    QPushButton *b_search = nullptr, *b_details = nullptr, *b_print = nullptr, *b_xls = nullptr, *b_cancel = nullptr,
                *b_sscsave = nullptr, *b_sscload = nullptr, *b_reset = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *q_art() const { return m_query.get(); }
    QString CurrentSetId() const { return m_setId; }

    qiro::parts::TArtMovementCriteria Criteria() const;
    void b_searchClick();
    void b_sscsaveClick();
    void b_sscloadClick();
    void b_resetClick();
    void LoadCriteriaSet(Tsscload_frm *load);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;

private:
    void loadArtGroups();
    void filterChanged();
    void loadDefaultSet();
    QString currentArticleNumber() const;

    QDate m_today;
    QStringList m_kept;
    std::unique_ptr<TDataSource> m_source, m_groupsSource, m_custypesSource;
    std::unique_ptr<TZRpcClientDBQuery> m_query, m_groups, m_custypes;
    std::unique_ptr<TZMemTable> m_layout;
    QString m_setId, m_setName, m_defaultSetId;
    bool m_loading = false;
};
