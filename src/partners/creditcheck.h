#pragma once
// The expired-debt and credit-limit check of documents (CheckCustomerCreditLimit), the
// background expired-debt check of the repair order (StartCustomerCreditCheck) and the
// warning of a finished debt job (ShowExpiredDebtWarning).
//
// Amounts are doubles, as everywhere in the program's money code; the expired debt is
// rounded to the home currency's decimals by the global data module's rounding.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;
class QWidget;

namespace qiro::partners {

// What the check reads and asks: the server's figures, the settings and the user's
// answers. The program's own comes from CreditCheckEnvironment(); tests give their own.
class TCreditCheckEnvironment
{
public:
    struct Params
    {
        QString cusName;
        bool creditMonitoringDisabled = false;
        // Vehicle, stock, service, stock and service: disabled, and the amount (blank: no limit).
        bool disabled[4] = {};
        QString amount[4];
    };
    struct Debit
    {
        double expired = 0, days = 0, total = 0;
    };
    virtual ~TCreditCheckEnvironment() = default;
    virtual Params CreditParams(int cusId) = 0;
    virtual Debit CreditDebit(int cusId, int kind, bool total, bool expired, bool days) = 0;
    // Starts the debit query as a server job the main window watches.
    virtual void StartDebitJob(int cusId, int kind) = 0;
    virtual bool Flag(const QString &code) = 0;
    virtual double FloatParam(const QString &code) = 0;
    virtual bool HasRight(const QString &right) = 0;
    virtual int CashPaytypeId() = 0;
    virtual double Convert(double amount, double rate) = 0;
    virtual double RoundHome(double value) = 0;
    virtual QString HomeCurrencyName() = 0;
    virtual QString RightDescription(const QString &right) = 0;
    virtual QStringList UsersWithRight(const QString &right) = 0;
    virtual QString Text(int id, const QString &defaultText) = 0;
    virtual void Show(const QString &message) = 0;
    virtual bool Ask(const QString &message) = 0;
};

// The vehicle, stock, service and combined kinds, as the params index them.
enum CreditKindIndex
{
    ckVehicle = 0,
    ckStock = 1,
    ckService = 2,
    ckStockService = 3
};

// ",##0" and the home currency's name.
QString CreditAmountText(double value, const QString &currencyName);

// The check with the given surroundings.
bool CheckCustomerCreditLimit(TCreditCheckEnvironment &env, int cusId, int kind, int &paytypeId, double amount,
                              double rate, bool blocking, bool order);
std::unique_ptr<TCreditCheckEnvironment> CreditCheckEnvironment();

// Receives the background check's result on the main thread; a receiver closed before
// the result arrives gets nothing (the thread never touches the window).
class TCustomerCreditReceiver : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
signals:
    void ExpiredDebtReady(const QString &cusName, double expiredAmount);
};

// Starts the background expired-debt check on a session of its own when the customer
// id is above 0 and "expiried_debit_warning" is on; the result goes to the receiver.
// `query` stands in for the server calls in tests (null: the program's own).
using TCreditThreadQuery =
    std::function<bool(int cusId, int kind, QString &cusName, double &expiredAmount)>;

} // namespace qiro::partners

// The check documents run before they write or when a partner or a transfer payment
// type is chosen (kind: the calling module's invoice type code). True lets the caller
// go on; `paytypeId` may come back as the cash payment type.
bool CheckCustomerCreditLimit(int cusId, int kind, int &paytypeId, double amount, double rate, bool blocking,
                              bool order);
// Text 1011479 with the name and the amount text, OK only.
void ShowExpiredDebtWarning(const QString &cusName, double amount);
// The started thread (it deletes itself when it ends), null when none was started.
QThread *StartCustomerCreditCheck(qiro::partners::TCustomerCreditReceiver *receiver, int cusId, int kind,
                                  qiro::partners::TCreditThreadQuery query = nullptr);
