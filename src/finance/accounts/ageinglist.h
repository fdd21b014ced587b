#pragma once
// The ageing list ("Korosodás lista", `Tfrmkorlist`): the open items of a customer
// account query aged into the payment-deadline buckets the server keeps, one amount
// column per bucket, grouped by partner with sums.

#include "controls/zform.h"

#include <QVariant>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBDataset;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrmkorlist : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmkorlist(QWidget *owner);
    ~Tfrmkorlist() override;

    QPlainTextEdit *m_feltetel = nullptr;
    QPushButton *listaBtn = nullptr, *kinyitBtn = nullptr, *bezarBtn = nullptr, *kilepBtn = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *q_items() const { return m_items.get(); }

    // One column per bucket of the server, in its order; false when the buckets could not
    // be read (the error shown).
    bool LoadBuckets();
    // The items of the query with the ageing asked; the query's two ageing keys are left
    // as empty texts afterwards, whatever the call ended with.
    bool LoadItems(QVariant &query, const QString &condition);

private:
    void addFixedColumns();

    std::unique_ptr<TZRpcClientDBDataset> m_items;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
    QString m_condition;
};

// The list over the query of the customer account window and the text that describes its
// filter, modally over the main window.
void ShowAgeingListFor(QWidget *owner, QVariant &query, const QString &condition);
