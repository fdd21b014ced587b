/*
 * Declares six windows and the plain functions that open them. The queue, the vehicle lines and
 * the supplier settings each own a client dataset plus the data source over it, and their Rows()
 * lends out the dataset without giving up ownership. The two editing windows take an id and a map
 * of named values, and carry a public saved flag that the opener can read. The queue gathers the
 * selected ids and records them through private helpers, with one flag choosing between invoices
 * and credit notes.
 */
#pragma once
// Supplier invoices scanned in an outside system ("Extern rendszerben skenelt számlák"):
// the server's queue of their header data, the correction of one header, its vehicle
// lines, recording the selected entries as invoices or as credit notes with a booking,
// and the booking settings per supplier.

#include "controls/zform.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

// Forward declarations are enough while these types appear only as pointers; a file that calls
// their methods, or holds one by value, has to include the full header.
class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZcxGridDBTableView;
class TZDateEdit;
class TZRpcClientDBDataset;

// The queue.
class Text_scaned_invoice_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Text_scaned_invoice_frm(QWidget *owner = nullptr);
    // Defined out of line because the dataset and the data source are incomplete types here, and
    // unique_ptr needs the complete type to delete its object.
    ~Text_scaned_invoice_frm() override;

    TZDateEdit *de_from = nullptr, *de_to = nullptr;
    QPushButton *b_interval = nullptr, *b_search = nullptr, *btn_edit = nullptr, *btn_vin = nullptr,
                *btn_run = nullptr, *btn_set_booking = nullptr, *btn_settings = nullptr, *btn_close = nullptr;
    QCheckBox *cbx_sended_to = nullptr;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }

    // False when refused (a date missing).
    bool RefreshScannedInvoices();

protected:
    // QDialog sends both accept() and reject() through done(), so this one override covers either
    // way of closing.
    void done(int result) override;

private:
    QList<int> selectedIds();
    void record(bool creditNotes);

    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    // Declared after m_rows on purpose of order: members are destroyed in reverse, so the data
    // source goes before the dataset it may point to.
    std::unique_ptr<TDataSource> m_source;
    int m_preset = -1;
};

// The header of one queued invoice.
class Text_scaned_invoice_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Text_scaned_invoice_edit_frm(QWidget *owner, int id, const QMap<QString, QVariant> &values);

    // Use value() to look up a name that may be absent: operator[] on a non-const QMap would
    // insert a null pointer under that name.
    QMap<QString, QLineEdit *> edits;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;
    bool saved = false;

protected:
    void done(int result) override;

private:
    void save();
    int m_id = 0;
    // Held by value, so it does not depend on the lifetime of the map given to the constructor.
    QMap<QString, QVariant> m_values;
    TZCustomNumEdit *m_invoiceId = nullptr;
};

// The vehicle lines of one queued invoice.
class Text_scaned_invoice_vin_frm : public TZForm
{
    Q_OBJECT
public:
    Text_scaned_invoice_vin_frm(QWidget *owner, int id);
    ~Text_scaned_invoice_vin_frm() override;
    TZcxGridDBTableView *grid = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }

protected:
    void done(int result) override;

private:
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// The booking of credit notes.
class Text_scaned_set_booking_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Text_scaned_set_booking_frm(QWidget *owner = nullptr);
    ~Text_scaned_set_booking_frm() override;
    TZComboEdit *cmbeClaimType = nullptr, *e_booking_code = nullptr;
    QLineEdit *eDescription = nullptr;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;
    int BookId() const { return m_bookId; }
    int ClaimTypeId() const;

private:
    void chooseClaimType();
    void chooseBooking();
    std::unique_ptr<TZRpcClientDBDataset> m_books;
    // Starts at 0, which is what BookId() returns until a booking is set.
    int m_bookId = 0;
    int m_incSearch = 0;
};

// The booking settings per supplier.
class Text_scaned_invoice_set_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Text_scaned_invoice_set_frm(QWidget *owner = nullptr);
    ~Text_scaned_invoice_set_frm() override;
    TZcxGridDBTableView *grid = nullptr;
    QPushButton *btn_new = nullptr, *btn_edit = nullptr, *btn_delete = nullptr, *btn_close = nullptr;
    TZRpcClientDBDataset *Rows() const { return m_rows.get(); }
    void Reload();

protected:
    void done(int result) override;

private:
    void edit(bool isNew);
    std::unique_ptr<TZRpcClientDBDataset> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// One booking setting.
class Text_scaned_invoice_set_edit_frm : public TZForm
{
    Q_OBJECT
public:
    Text_scaned_invoice_set_edit_frm(QWidget *owner, int id, int customerId, const QString &customerName,
                                     const QMap<QString, QVariant> &values);
    TZComboEdit *cmbe_data_controller = nullptr;
    QMap<QString, QLineEdit *> edits;
    QPushButton *btn_ok = nullptr, *btn_cancel = nullptr;
    bool saved = false;

private:
    void save();
    int m_id = 0;
};

void ShowExtScannedInvoices(QWidget *owner);
bool EditScannedInvoice(QWidget *owner, int id, const QMap<QString, QVariant> &values);
void ShowScannedInvoiceVins(QWidget *owner, int id);
// The three results come back through non-const references, so the caller must supply its own
// variables for them.
bool AskScannedInvoiceBooking(QWidget *owner, int &bookId, int &claimTypeId, QString &description);
void ShowScannedInvoiceSettings(QWidget *owner);
bool EditScannedInvoiceSetting(QWidget *owner, int id, int customerId, const QString &customerName,
                               const QMap<QString, QVariant> &values);
void RegisterScannedInvoices();
