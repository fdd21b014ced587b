#pragma once
// How the closing stock of a store closing was changed afterwards: old and new price and
// quantity per change, for the whole closing or one article of it.

#include "controls/zform.h"

#include <QDate>

#include <memory>

class QLineEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tsore_close_history_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tsore_close_history_frm(QWidget *owner = nullptr);
    ~Tsore_close_history_frm() override;

    QLineEdit *e_article = nullptr, *e_date = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_close = nullptr;

    TZRpcClientDBDataset *q_history() const { return m_rows.get(); }
    // Reads the changes of the closing (of the article when above 0).
    void read(int closeId, int artId);

private:
    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

void ShowStoreCloseHistory(int closeId, int artId, const QString &articleText, const QDate &closeDate,
                           QWidget *owner = nullptr);
