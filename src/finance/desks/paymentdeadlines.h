#pragma once
// The due list ("Esedékességek", `Tfrmkkiegy_nap`): customer or supplier items by payment
// deadline and reference date, handed to the ageing list; and the register of the
// payment-deadline buckets ("Fizetési határidők", `Tpayment_deadlines_frm`) whose
// buckets are the ageing list's columns.

#include "controls/zform.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDataSource;
class TZDateEdit;
class TZMemTable;
class TZcxGrid;
class TZcxGridDBTableView;

class Tfrmkkiegy_nap : public TZForm
{
    Q_OBJECT
public:
    explicit Tfrmkkiegy_nap(QWidget *owner);

    QComboBox *RG_side = nullptr, *RG_mode = nullptr;
    TZDateEdit *fiztol = nullptr, *fizig = nullptr, *vdatum = nullptr;
    QPushButton *datBtn = nullptr, *listaBtn = nullptr, *kilepBtn = nullptr;

    void listaClick();

private:
    void modeChanged();
    QLabel *m_fromLabel = nullptr;
};

class Tpayment_deadlines_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tpayment_deadlines_frm(QWidget *owner);
    ~Tpayment_deadlines_frm() override;

    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_ok = nullptr, *b_close = nullptr;
    TZMemTable *Rows() const { return m_rows.get(); }

    // The buckets of the server; false when they could not be read (the error shown).
    bool Load();
    void b_okClick();

private:
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
    TZcxGrid *m_grid = nullptr;
};

void ShowPaymentDueList(QWidget *owner);
void ShowPaymentDeadlines(QWidget *owner);
void RegisterPaymentDeadlines();
