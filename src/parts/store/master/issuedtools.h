#pragma once
// The tools and other parts issued to a worker ("Dolgozóknak kiadott szerszámok"): what
// a worker holds now, or every issue and return by voucher, for one part or all; from
// the store menu, and as the chooser of the store rows a worker holds.

#include "controls/zform.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tszerszam_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tszerszam_frm(QWidget *owner = nullptr);
    ~Tszerszam_frm() override;

    QComboBox *dbc_worker = nullptr;
    QLineEdit *ce_article = nullptr;
    QCheckBox *chk_by_voucher = nullptr, *chk_all = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_choose = nullptr, *b_close = nullptr;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    int WorkerId() const;
    void SetWorkerId(int workerId);
    // Choose mode: "&Kiválaszt" shown, the worker fixed when given.
    void SetChooseMode(bool choosing, bool workerFixed);
    void Refresh();
    // The store rows of the selected data rows, in row order.
    QStringList SelectedStoreIds() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pickArticle();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_artId = 0;
    bool m_choosing = false;
};

// The workers who may hold tools (an empty entry first), keyed by their id.
void FillToolWorkers(QComboBox *box);
// The window from the store menu.
void ShowIssuedTools(QWidget *owner);
// The worker's store rows chosen: true on "&Kiválaszt", with their ids in storeIds.
bool ChooseIssuedTools(int workerId, bool byVoucher, QStringList &storeIds, QWidget *owner = nullptr);
