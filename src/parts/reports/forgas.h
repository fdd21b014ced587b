#pragma once
// How fast the parts stock turns over in a period ("Forgási sebesség"): issued quantity
// and value against the stock of the period's closings, per article or summed over
// every article, for one site or all, narrowed by article number, name, group,
// statistical codes and the permanent flag; printed or exported through the grid.

#include "controls/zform.h"

#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBColumn;
class TZcxGridDBTableView;

namespace qiro::parts {
struct TTurnoverCriteria;
}

class Tforgas_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tforgas_frm(QWidget *owner = nullptr);
    ~Tforgas_frm() override;

    QLabel *l_site = nullptr;
    QComboBox *dbc_site = nullptr, *dbc_artgroup = nullptr, *dbc_statcodetype = nullptr;
    TZComboEdit *ce_artnumber = nullptr;
    QLineEdit *e_artname = nullptr;
    QPlainTextEdit *m_codes = nullptr;
    QPushButton *b_codes = nullptr, *b_dates = nullptr, *b_search = nullptr, *b_print = nullptr, *b_xls = nullptr,
                *b_close = nullptr;
    QCheckBox *chk_permanent = nullptr, *chk_not_permanent = nullptr, *chk_itemised = nullptr;
    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZRpcClientDBQuery *q_result() const { return m_query.get(); }
    int ChosenArticleId() const { return m_artId; }

    void b_searchClick();
    void b_datesClick();
    void b_printClick();
    void chooseArticle();
    // The filters as they stand, and their summary under the report's title.
    qiro::parts::TTurnoverCriteria Criteria() const;
    QString FilterSummary() const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filterChanged();
    void showColumns(bool itemised);

    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    QList<TZcxGridDBColumn *> m_itemColumns;
    int m_artId = 0;
    int m_preset = 4;
    bool m_loading = false;
    bool m_shownOnce = false;
};
