#pragma once
// The change log of a repair order: every saving session (when, who, from which computer)
// and the field changes of the chosen session, for the whole repair order, one job or one
// work item.

#include "controls/zform.h"

#include <memory>

class QFrame;
class TDataSource;
class TZButton;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Twkf_history_frm : public TZForm
{
    Q_OBJECT
public:
    Twkf_history_frm(int workOrderId, int jobId, int itemId, const QString &number, QWidget *owner = nullptr);
    ~Twkf_history_frm() override;

    TZEdit *e_invnum = nullptr;
    QFrame *p_head = nullptr, *p_item = nullptr;
    TZcxGridDBTableView *tv_head = nullptr, *tv_item = nullptr;
    TZButton *btnPrint = nullptr, *btnExport = nullptr, *btnClose = nullptr;
    TZRpcClientDBQuery *q_head = nullptr, *q_item_w = nullptr;

    // The filter lines of the two queries as they were sent (the third and sixth line of
    // the head query, the 31st of the item query).
    QString HeadJoinLine() const;
    QString HeadFilterLine() const;
    QString ItemFilterLine() const;

    void LoadHistory();
    // The framed grid (the one print and export act on).
    TZcxGridDBTableView *FramedGrid() const;
    void SetFramed(bool head);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_workOrderId = 0, m_jobId = 0, m_itemId = 0;
    bool m_loading = false;
    std::unique_ptr<TZRpcClientDBQuery> m_head, m_items;
    std::unique_ptr<TDataSource> m_headSource, m_itemSource;
};

void ShowWorkformHistory(int workOrderId, int jobId, int itemId, const QString &number);
