#pragma once
// The locator ranges of one stock-take ("Leltár - kijelölt raktárhelyek"): defining them,
// generating the items of all of them, then closing the stock-take; for a stock-take by
// part number a range is a whole store and its parts are counted one after another.

#include "controls/zform.h"

#include <QDateTime>

#include <memory>

class QLineEdit;
class QPushButton;
class TDataSource;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;

class Tinventory_locator_frm : public TZForm
{
    Q_OBJECT
public:
    Tinventory_locator_frm(int stockTakeId, bool editAllowed, QWidget *owner = nullptr);
    ~Tinventory_locator_frm() override;

    QLineEdit *e_id = nullptr, *e_create = nullptr, *e_closed = nullptr, *e_memo = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_memo = nullptr, *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_action = nullptr,
                *b_record = nullptr, *b_all_items = nullptr, *b_uncounted = nullptr, *b_open_summary = nullptr,
                *b_close_summary = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_ranges() const { return m_ranges.get(); }
    // Reads the head and shows what its state allows.
    void readHead();
    // Loads the ranges, keeping the selected one focused.
    void loadRanges();
    int focusedRangeId() const;
    bool actionGenerates() const { return m_generates; }

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_actionClick();
    void b_recordClick();
    void b_memoClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rowChanged();
    bool open() const { return m_closeDate.isNull(); }

    TZcxGrid *m_grid = nullptr;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_ranges;
    int m_id = 0;
    int m_selectedRange = 0;
    bool m_editAllowed = false;
    bool m_byPart = false;
    bool m_loading = false;
    bool m_generates = true;
    QDateTime m_createDate, m_closeDate;
};

void ShowInventoryRanges(int stockTakeId, bool editAllowed, QWidget *owner = nullptr);
