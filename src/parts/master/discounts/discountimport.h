#pragma once
// "Engedmény import": the contract discounts that depend only on a customer type and a
// margin group, with further rows pasted from a spreadsheet (customer-type code, margin
// code, percent) and saved through the server.

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZMemTable;
class TZcxGridDBTableView;

// A pasted row checked for sending: the customer-type code must be a whole number and
// the percent a number once "%", "$" and blanks are dropped and a comma taken as the
// decimal point.
struct TDiscountImportRow
{
    bool ok = false;
    int custypeCode = 0;
    QString marginCode;
    double percent = 0;
};
TDiscountImportRow ReadDiscountImportRow(const QString &custypeCode, const QString &marginCode,
                                         const QString &percent);

class Tdiscount_import_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tdiscount_import_frm(QWidget *owner = nullptr);
    ~Tdiscount_import_frm() override;

    TZcxGridDBTableView *tv_list = nullptr;
    QWidget *p_item = nullptr;
    TZButton *b_save = nullptr, *b_close = nullptr;

    TZMemTable *Rows() const { return m_rows.get(); }
    void LoadList();
    void b_saveClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
};
