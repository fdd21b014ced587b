#pragma once
// The order picker: the orders a caller's query lists for a part (buyer orders that can
// serve a line, supplier orders a receipt can fulfil), one of which the user confirms. The
// caller opens the query, hands it in and reads the chosen row.

#include "controls/zform.h"

#include <QVariantMap>

#include <memory>

class QPushButton;
class TDataSet;
class TDataSource;
class TZcxGridDBTableView;

class TSupordserach_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TSupordserach_frm(QWidget *owner = nullptr);
    ~TSupordserach_frm() override;

    TZcxGridDBTableView *cxGrid1 = nullptr;
    QPushButton *bOk = nullptr, *b_cancel = nullptr;

    // The rows listed (the caller's open query); the grid shows sordnum, order_date and reserved.
    void SetRows(TDataSet *rows);
    // The current row's values by column name in capitals; empty without a row.
    QVariantMap CurrentRow() const;

private:
    std::unique_ptr<TDataSource> m_source;
    TDataSet *m_rows = nullptr;
};

// Shows the rows for a choice; true with the confirmed row when the user took one.
bool PickOrderRow(QWidget *owner, TDataSet *rows, QVariantMap &chosen);
