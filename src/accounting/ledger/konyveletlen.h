#pragma once
// "Könyveletlen bizonylatok": how many documents of each kind wait on the accounting
// tray, older than ten days and newer, with their date span, and the open tray
// settlement links; a row opens the query window in its tray mode and date range.

#include "controls/zform.h"

#include <QDate>
#include <QList>

#include <memory>

class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class TkonyveletlenForm : public TZForm
{
    Q_OBJECT
public:
    // The days that part the older documents from the newer ones.
    static constexpr int kDays = 10;

    explicit TkonyveletlenForm(QWidget *owner = nullptr);
    ~TkonyveletlenForm() override;

    void keres();
    // The current row into the query window; nothing for a settlement-link row.
    void nez();
    int RowCount() const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnKontir = nullptr, *btnLista = nullptr, *btnKilepes = nullptr;
    TZRpcClientDBQuery *qryBizonylatok() const { return m_query.get(); }

protected:
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QList<bool> m_older;
    QString m_olderText;
};

// Searches and shows the list modally, only when something waits.
void ShowUnpostedDocuments(QWidget *owner);
