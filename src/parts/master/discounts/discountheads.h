#pragma once
// The discount groups ("Akciós engedmény csoportok"): the named periods the promotional
// discounts belong to. Groups 1 and 2 (contract and by hand) are the system's own and
// are not listed.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;
struct TDiscountHeadValues;

class Tdiscount_head_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdiscount_head_frm(QWidget *owner = nullptr);
    ~Tdiscount_head_frm() override;

    TZcxGridDBTableView *tv_list = nullptr;
    QCheckBox *cb_deleted = nullptr;
    TZButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_log = nullptr, *b_print = nullptr,
             *b_close = nullptr;

    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    int CurrentId() const { return m_currentId; }
    bool Changed() const { return m_changed; }

    void Refresh();
    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void viewClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void takeRow();
    TDiscountHeadValues rowValues(int mode) const;
    void afterDialog(bool wrote, int id);
    QString rowText(const char *field) const;
    QString lockInfo() const;

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_currentId = 0, m_langId = 0;
    QString m_currentDescription;
    bool m_changed = false;
};

// The menu's window; without "discounts_read" only the no-right message shows.
void ShowDiscountHeads(QWidget *owner = nullptr);
