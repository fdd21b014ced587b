#pragma once
// "Árrés kódok import": the margin codes stored, with further codes pasted from a
// spreadsheet (code, value, name) and saved through the server. Rows already stored are
// never sent again; a pasted value travels as the text it was pasted as.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGridDBTableView;

class Tnissan_margin_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tnissan_margin_frm(QWidget *owner = nullptr);
    ~Tnissan_margin_frm() override;

    TZcxGridDBTableView *tv_item = nullptr;
    QWidget *p_item_edit = nullptr;
    TZButton *b_save = nullptr, *btn_close = nullptr;

    TZMemTable *Rows() const { return q_mem.get(); }
    void refresh();
    void b_saveClick();
    bool write_item(const QString &code, const QString &description, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZMemTable> q_mem;
    std::unique_ptr<TDataSource> m_source;
};
