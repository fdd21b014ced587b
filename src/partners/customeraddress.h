#pragma once
// The customer address chooser ("Szállítási cím választás"): the addresses of one type of
// one customer (or of every customer), one of them chosen for a document. A single
// address can be taken without showing the window; the chosen one fills the caller's
// address lines (postcode and city, then the street address).

#include "controls/zform.h"

#include <QString>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZMemo;
class TZMemTable;
class TZcxGridDBTableView;

class Tchse_cus_address_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tchse_cus_address_frm(QWidget *owner = nullptr);
    ~Tchse_cus_address_frm() override;

    QGroupBox *gb_buyer = nullptr;
    QLineEdit *e_cus_name = nullptr;
    QLabel *l_cus_address = nullptr;
    TZMemo *m_cus_address = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *bOk = nullptr, *bCancel = nullptr;

    // The addresses of the type; customer 0 lists every customer's. The number of rows.
    int Load(int customerId, const QString &addressTypeCode);
    // Positions on the address (the first row when it is not listed).
    void Locate(int addressId);
    TZMemTable *Rows() const { return m_rows.get(); }
    QVariant RowValue(const char *field) const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<TZMemTable> m_rows;
    std::unique_ptr<TDataSource> m_source;
};

// The common body: customerId and addressId in and out, addressName out; lines (when
// given) are cleared and filled with the chosen address, and emptied on Cancel. Without a
// row a message says so unless silent; a single row is taken unshown unless showAlways.
bool ChooseCustomerAddress(QWidget *owner, int &customerId, int &addressId, const QString &customerName,
                           const QString &customerAddressText, QString &addressName, QStringList *lines,
                           const QString &addressTypeCode, bool silent, bool showAlways);

// A vehicle transport place of the customer (customer 0: of every customer, the chosen
// row's customer returned); a single place is taken without asking; true when chosen.
bool ChooseTransportPlace(QWidget *owner, int &customerId, int &addressId, const QString &customerName,
                          QString &addressName);
