#pragma once
// The repair-order item titles (`Tservice_jogcimek_frm`, "Munkalap jogcímek"): which
// invoice booking codes an item of labour, mixed title, subcontractor or hire car may be
// given. A booking code belongs to one item type at most.

#include "controls/zform.h"

#include <memory>

class QPushButton;
class QWidget;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tservice_jogcimek_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tservice_jogcimek_frm(QWidget *owner = nullptr);
    ~Tservice_jogcimek_frm() override;

    TZcxGrid *grid_type = nullptr, *grid_jogcim = nullptr;
    TZcxGridDBTableView *tv_type = nullptr, *tv_jogcim = nullptr;
    QPushButton *b_new_jogcim = nullptr, *b_del_jogcim = nullptr, *b_exit = nullptr;

    TZRpcClientDBQuery *q_service_type() const { return m_types.get(); }
    TZRpcClientDBQuery *q_jogcim() const { return m_titles.get(); }
    int CurrentTypeId() const;

    void b_new_jogcimClick();
    void b_del_jogcimClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void q_service_typeAfterScroll();
    void assign(int bookId, int typeId);

    std::unique_ptr<TZRpcClientDBQuery> m_types, m_titles;
    std::unique_ptr<TDataSource> m_typeSource, m_titleSource;
};

void ShowServiceTitles(QWidget *owner);
