#pragma once
// "Nissan alkatrész számla import": Nissan's parts-invoice file written invoice by
// invoice as unfinished supplier invoices of the chosen seller, prefix and warehouse. A
// refused head skips its items and the reading goes on at the next head; a refused item
// ends its invoice's items, and an invoice left without items is dropped. One invoice
// written opens the supplier invoice window on it.
//
// The loop lets window messages through after every item, so Stop works. While it runs,
// Stop, "Ok" and the close box only ask it to stop: the window closes after the loop has
// ended, never under it.

#include "controls/zform.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZComboEdit;
class TZFilenameEdit;

class TNissan_biling_data_Form : public TZForm
{
    Q_OBJECT
public:
    explicit TNissan_biling_data_Form(QWidget *owner = nullptr);

    TZFilenameEdit *Edit7 = nullptr;
    TZComboEdit *ce_customer = nullptr;
    QPlainTextEdit *ZMemo1 = nullptr, *Memo1 = nullptr;
    QComboBox *cdb_prefix = nullptr, *cdb_def_store = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    void Button1Click();
    void Button2Click();
    void convert();

    int customerId() const { return m_customer; }
    // The temporary ids of the invoices written by the last run.
    const QList<int> &written() const { return m_written; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void log(const QString &line, const QString &message);
    void chooseCustomer();

    int m_customer = 0;
    bool m_stop = false, m_running = false, m_shown = false;
    int m_closeAfterRun = -1;
    QList<int> m_written;
};

// The menu item.
void RegisterNissanInvoiceImport();
