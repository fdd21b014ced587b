#pragma once
// "Csoportos lokátor módosítás": many parts moved from one locator to another in one
// store-to-store stock voucher. Rows are typed or pasted, checked by the server (which
// keeps the accepted ones as items of a temporary voucher) and saved as the voucher.

#include "controls/zform.h"

#include <memory>

class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSet;
class TDataSource;
class TZcxGridDBTableView;
class TZDateEdit;
class TZEdit;
class TZRpcClientDBDataset;

// The check result of a row in words; empty for a code the server does not give.
QString LocatorCheckText(int code);
// The locator cut to the maximum length (0: no limit).
QString CutLocator(const QString &locator, int maxLength);

class Tchange_locator_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Tchange_locator_edit_frm(int maxLocatorLength, QWidget *owner = nullptr);
    TZEdit *e_art_number = nullptr, *e_stock_name = nullptr, *e_from_locator = nullptr, *e_to_locator = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
};

class Tchange_locators_frm : public TZForm
{
    Q_OBJECT
public:
    Tchange_locators_frm(const QString &prefix, QWidget *owner = nullptr);
    ~Tchange_locators_frm() override;

    QLineEdit *e_memo = nullptr, *e_vnum = nullptr;
    TZDateEdit *DateEdit1 = nullptr;
    QLabel *l_date = nullptr;
    QPushButton *b_new = nullptr, *b_mod = nullptr, *b_del_rec = nullptr, *b_save = nullptr, *b_ok = nullptr,
                *btn_close = nullptr;
    TZcxGridDBTableView *tv_item = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }
    int HeadId() const { return m_headId; }
    int MaxLocatorLength() const { return m_maxLocatorLength; }

    // "Ellenőrzés": the list checked on the server.
    void Check();
    // "Mentés": the temporary voucher written as the stock voucher.
    void Save();
    // Appends (new) or edits the current row through the row dialog; true when confirmed.
    bool EditRow(bool isNew);

protected:
    void done(int result) override;

private:
    bool writeHead();
    void normaliseRows();
    void updateButtons();
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_headId = 0;
    int m_maxLocatorLength = 0;
};

void ShowChangeLocators(QWidget *owner);
void RegisterChangeLocators();
