/*
 * Decides whether a document for a customer may go on, by two separate tests: whether the customer
 * has overdue debt and how old it is, and whether the document still fits the credit limit of its
 * kind. The decision reaches settings, server and dialogs through TCreditCheckEnvironment, and
 * CccProgramEnvironment answers it from the data module and the application session. The global
 * function builds that environment and passes the work on. Beside this blocking path, the overdue
 * debt can be fetched on a thread with its own session, and the result comes back to the main
 * thread as a signal.
 */
#include "partners/creditcheck.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zmessagedlg.h"
#include "framework/amounts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace qiro::partners {

namespace {

// The kind as the debt query takes it: its own text, and again in place of "Null" on an
// installation of type 4.
QVariantList DebitKindArgs(int cusId, int kind, bool systemType4)
{
    // Kind 2 gives the id, "2" and "Null", or the id, "2" and "2" on type 4. Callers append the
    // three figure switches after these, so the order here is part of the remote call's argument
    // order.
    const QString kindText = QString::number(kind);
    return {cusId, kindText, systemType4 ? kindText : QStringLiteral("Null")};
}

} // namespace

QString CreditAmountText(double value, const QString &currencyName)
{
    // ",##0;-,##0": whole units with thousands separators.
    const QString digits = qiro::AmountText(double(std::llround(value)), 0);
    // llround rounds halves away from zero, so 1234.5 shows as 1235 units. An empty currency name
    // leaves out the space too, which lets the check print day counts with the same function.
    return currencyName.isEmpty() ? digits : digits + QLatin1Char(' ') + currencyName;
}

bool CheckCustomerCreditLimit(TCreditCheckEnvironment &env, int cusId, int kind, int &paytypeId, double amount,
                              double rate, bool blocking, bool order)
{
    // These cases pass before the environment is asked for anything, so they cost no server call
    // and leave paytypeId as it was.
    if (kind == 5 || kind == 13 || cusId < 1)
        return true;
    // Kind 0 skips the block below and keeps these values: a limit of 0 that is still checked, and
    // no kind label in the message.
    bool skipLimit = false, noLimit = false;
    double limit = 0;
    QString kindLabel;
    // A rate of 0 makes the document amount 0, and the limit comparison further down lets amounts
    // of 0 or less through.
    const double documentAmount = rate == 0 ? 0 : env.Convert(amount, rate);
    const TCreditCheckEnvironment::Params params = env.CreditParams(cusId);
    if (kind != 0) {
        int k = ckStock;
        bool monitored = false;
        // Vehicle kinds are tested first, so a combined stock and service amount never replaces
        // the vehicle limit.
        if (kind == 8 || kind == 9) {
            k = ckVehicle;
            monitored = env.Flag(QStringLiteral("vehicle_credit_monitoring_enabled"));
        } else if (params.amount[ckStockService].trimmed().toDouble() != 0 &&
                   qint64(params.amount[ckStockService].trimmed().toDouble()) != 0 &&
                   env.Flag(QStringLiteral("stock_service_credit_monitoring_enabled"))) {
            // The combined limit takes precedence over the separate stock and service ones, but
            // only with a non-zero whole part: "0.5" truncates to 0 and a blank reads as 0, so
            // both fall through to the kind's own limit. The flag was already tested in the
            // condition, hence the plain true.
            k = ckStockService;
            monitored = true;
        } else if (kind == 2) {
            k = ckService;
            monitored = env.Flag(QStringLiteral("service_credit_monitoring_enabled"));
        } else {
            // Whatever kind is left counts as stock, and k keeps its starting value.
            monitored = env.Flag(QStringLiteral("stock_credit_monitoring_enabled"));
        }
        // Indexed by k, so the entries must stay in the order of CreditKindIndex. The captions are
        // UTF-8 literals and need fromUtf8.
        static const struct
        {
            int id;
            const char *text;
        } labels[] = {{1005082, "Jármű"}, {2102047, "Raktári"}, {2102046, "Szerviz"}, {4000658, "Raktár / Szerviz"}};
        // Skipping the limit does not end the check, because the overdue debt may still have to be
        // reported.
        if (!monitored || params.disabled[k]) {
            skipLimit = true;
        } else {
            // A blank amount means that no limit has been entered, which leads to a warning below
            // and not to unlimited credit. A "0" is a real limit of 0, which a positive document
            // exceeds unless the balance is negative enough.
            noLimit = params.amount[k].trimmed().isEmpty();
            limit = noLimit ? 0 : params.amount[k].trimmed().toDouble();
            kindLabel = env.Text(labels[k].id, QString::fromUtf8(labels[k].text));
        }
    }
    const QString name = params.cusName;
    // Orders never get the overdue warning, nor do customers whose monitoring is switched off as a
    // whole.
    const bool warnExpired =
        !params.creditMonitoringDisabled && env.Flag(QStringLiteral("expiried_debit_warning")) && !order;
    const double prohibitDays = env.FloatParam(QStringLiteral("expiried_debit_prohibit"));
    // With the limit skipped, the overdue warning off and no age test to run, the debit query
    // would serve nothing, so it is saved.
    if (skipLimit && !warnExpired && (prohibitDays <= 0 || paytypeId <= 0))
        return true;

    double expired = 0, days = 0, balance = 0;
    // The balance is requested only where the comparison needs it. Under a negative limit it stays
    // 0, and a positive document is over the limit without it.
    const bool totalWanted = !skipLimit && amount != 0 && (noLimit || limit >= 0);
    const bool daysWanted = prohibitDays > 0 && paytypeId > 0;
    // On this path expired, days and balance keep their 0, so no overdue message is built here;
    // the job delivers that figure later.
    if (paytypeId == 0 && amount == 0 && warnExpired) {
        // A partner has just been chosen: the debt query must not hold the window up.
        env.StartDebitJob(cusId, kind);
    } else {
        const TCreditCheckEnvironment::Debit debit = env.CreditDebit(cusId, kind, totalWanted, warnExpired, daysWanted);
        // Rounding comes before the "above 0" test, so a remainder such as 0.004 in a currency
        // with two decimals raises no warning.
        if (warnExpired)
            expired = env.RoundHome(debit.expired);
        if (daysWanted)
            days = debit.days;
        if (totalWanted)
            balance = debit.total;
    }
    const QString currency = env.HomeCurrencyName();
    QString message;
    if (warnExpired && expired > 0)
        message = FormatB(env.Text(1011479, QStringLiteral("A %s vevőnek %s értékű lejárt tartozása van!")),
                          {name, CreditAmountText(expired, currency)});
    // The limit itself is still allowed: with 30 days permitted, 30 passes and 31 is too old.
    // Since days is filled only when a payment type was given, tooOld implies one.
    const bool tooOld = prohibitDays > 0 && days > prohibitDays;
    if (warnExpired && paytypeId > 0 && tooOld) {
        // The caller's payment type changes before the message is shown, and the function then
        // returns false. A caller therefore has to take over the new type on a false result as
        // well.
        paytypeId = env.CashPaytypeId();
        message += QStringLiteral("\r\n") +
                   FormatB(env.Text(1011480, QStringLiteral("A legrégebbi kifizetetlen számla fizetési határideje óta "
                                                            "eltelt idő (%s nap) meghaladja a rendszer paraméterben "
                                                            "meghatározott maximális értéket (%s nap).%bEzért csak "
                                                            "készpénzes számla készíthető. A fizetési mód átállításra "
                                                            "kerül készpénzesre.")),
                           {CreditAmountText(days, QString()), CreditAmountText(prohibitDays, QString())});
    }
    if (!message.isEmpty()) {
        // Without a payment type, or when it has just been changed to cash, there is nothing to
        // confirm and the caller is stopped. Otherwise the user decides, and a Yes does not end
        // the check: the limit test follows and may ask a second time.
        if (paytypeId == 0 || tooOld) {
            env.Show(message);
            return false;
        }
        if (!env.Ask(message + QStringLiteral("\r\n\r\n") + env.Text(1011481, QStringLiteral("Elkészíti a számlát?"))))
            return false;
    }
    // Reaching the limit exactly is allowed: with a limit of 1000 and a balance of 700, a document
    // of 300 passes and one of 301 goes on to the warning.
    if (skipLimit || documentAmount <= 0 || (!noLimit && documentAmount + balance <= limit))
        return true;

    message = noLimit ? FormatB(env.Text(4300129, QStringLiteral("Figyelem! \"%s\" partnernek nincs meghatározva "
                                                                  "hitelkeret!")),
                                {name})
                      : FormatB(env.Text(4300130, QStringLiteral("Figyelem! \"%s\" partnernek nincs elegendő hitelkerete!")),
                                {name});
    if (!kindLabel.isEmpty())
        message += QStringLiteral(" (") + kindLabel + QLatin1Char(')');
    const bool creditRight = env.HasRight(QStringLiteral("cust_credit"));
    // The figures reveal the customer's balance, so they go only to users who may set or view
    // credit; others get the bare warning.
    if (creditRight || env.HasRight(QStringLiteral("cust_credit_view"))) {
        QStringList figures;
        auto figure = [&](int id, const char *caption, double value) {
            figures << QStringLiteral("- ") + env.Text(id, QString::fromUtf8(caption)) + QStringLiteral(" = ") +
                           CreditAmountText(value, currency);
        };
        if (noLimit) {
            figure(4300160, "Figyelembe vett egyenleg", balance);
            figure(4300194, "Aktuális bizonylat értéke", documentAmount);
        } else {
            figure(1012507, "Hitelkeret", limit);
            figure(4300160, "Figyelembe vett egyenleg", balance);
            figure(4300158, "Aktuális bizonylat értéke", documentAmount);
        }
        message += QStringLiteral("\r\n\r\n") + figures.join(QStringLiteral("\r\n"));
    }
    const bool override = env.HasRight(QStringLiteral("customer_credit_lim_override"));
    const bool cashOnly = env.Flag(QStringLiteral("credit_over_limit_permit_only_cash_payment"));
    // Advice is added where the user cannot simply confirm the excess. When a limit exists, a user
    // with the override right and no cash-only rule gets none, because the question below is
    // enough; neither does a non-blocking call, which goes on anyway.
    if (noLimit || (blocking && (cashOnly || !override))) {
        const QString cashAdvice = env.Text(4300157, QStringLiteral("Válasszon olyan fizetési módot amihez nem kell "
                                                                    "hitelkeretet igénybe venni (Pl: Készpénzes "
                                                                    "fizetési mód)."));
        QString noRight;
        if (!creditRight) {
            QStringList users;
            // A user who may not set the limit is told which colleagues can.
            for (const QString &u : env.UsersWithRight(QStringLiteral("cust_credit")))
                users << QStringLiteral("- ") + u;
            noRight = FormatB(env.Text(4300132, QStringLiteral("Önnek Nincs jogosultsága beállítani a hitelkeretet, "
                                                               "mivel nem rendelkezik az ehhez szükséges „%s” elemi "
                                                               "joggal.%bViszont a következő kollégák jogosultak "
                                                               "erre:%b%b%s")),
                              {env.RightDescription(QStringLiteral("cust_credit")), users.join(QStringLiteral("\r\n"))});
        }
        QString advice;
        // Four cases from two conditions. The cash advice appears only when a limit exists;
        // without one the text deals with getting a limit entered, by the user or by a colleague.
        if (creditRight && noLimit)
            advice = env.Text(4300159, QStringLiteral("Önnek van joga beállítani a hitelkeretet, a beállítást "
                                                      "elvégezheti a partner karbantartásban."));
        else if (creditRight)
            advice = cashAdvice + QStringLiteral("\r\n") +
                     env.Text(4300131, QStringLiteral("A másik lehetőség, mivel Önnek van joga beállítani a "
                                                      "hitelkeretet, a beállítást elvégezheti a partner "
                                                      "karbantartásban."));
        else if (noLimit)
            advice = noRight;
        else
            advice = cashAdvice + QStringLiteral("\r\n") + noRight;
        message += QStringLiteral("\r\n\r\n") + advice;
    }
    if (!override)
        message += QStringLiteral("\r\n\r\n") +
                   env.Text(1013346, QStringLiteral("Önnek nincs joga Átutalásos számlánál hitelkeretet túllépni"));
    const QString orderQuestion = env.Text(1012329, QStringLiteral("Elkészíti a rendelést?"));
    const QString invoiceQuestion = env.Text(1011481, QStringLiteral("Elkészíti a számlát?"));
    if (order) {
        // For orders the override right plays no part. The user is asked unless the setting
        // forbids the excess, and a blocking call without an entered limit asks even then.
        if (!env.Flag(QStringLiteral("credit_over_limit_sales_order_not_permitted")) || (noLimit && blocking))
            return env.Ask(message + QStringLiteral("\r\n\r\n") + orderQuestion);
        env.Show(message);
        return !blocking;
    }
    if (!cashOnly && override)
        return env.Ask(message + QStringLiteral("\r\n") + invoiceQuestion);
    // Getting here with the override right means that the cash-only rule is on. A missing limit
    // may still be confirmed by the user, while an exceeded one is only shown.
    if (noLimit && override && blocking)
        return env.Ask(message + QStringLiteral("\r\n\r\n") + invoiceQuestion);
    env.Show(message);
    // The message has been shown in either case; a non-blocking caller still goes on, a blocking
    // one stops.
    return !blocking;
}

namespace {

// The program's surroundings: the application session, the cached system parameters,
// the user's rights and the program's dialogs.
class CccProgramEnvironment : public TCreditCheckEnvironment
{
public:
    // The data module may be null. Settings then read as off or 0 and texts fall back to simple
    // values, while server calls fail in session().
    CccProgramEnvironment() : m_dm(Tdata_mod::Instance()) {}

    Params CreditParams(int cusId) override
    {
        const QVariant doc = session()->Call(QStringLiteral("PartyInterface.get_credit_params"), {cusId});
        Params p;
        p.cusName = JsonReadStr(doc, QStringLiteral("cus_name"), QString(), true);
        p.creditMonitoringDisabled = JsonReadBool(doc, QStringLiteral("credit_monitoring_disabled"), false, true);
        // Same order as CreditKindIndex, because the check reads the arrays by that index. The
        // names form the keys: "stock" gives "stock_credit_disabled" and "stock_credit_amount".
        static const char *const names[4] = {"vehicle", "stock", "service", "stock_service"};
        for (int i = 0; i < 4; ++i) {
            const QString base = QString::fromLatin1(names[i]);
            p.disabled[i] = JsonReadBool(doc, base + QStringLiteral("_credit_disabled"), false, true);
            p.amount[i] = JsonReadStr(doc, base + QStringLiteral("_credit_amount"), QString(), true);
        }
        return p;
    }
    QVariantList debitArgs(int cusId, int kind, bool total, bool expired, bool days)
    {
        // The switches stand for total, expired and days, in that order after the kind. One that
        // is not wanted still fills its place, so the later ones do not shift.
        const bool systemType4 = m_dm && m_dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
        return DebitKindArgs(cusId, kind, systemType4)
               << (total ? QStringLiteral("Y") : QString()) << (expired ? QStringLiteral("Y") : QString())
               << (days ? QStringLiteral("y") : QString());
    }
    Debit CreditDebit(int cusId, int kind, bool total, bool expired, bool days) override
    {
        const QVariant doc = session()->Call(QStringLiteral("PartyInterface.getCustomerCreditDebit"),
                                             debitArgs(cusId, kind, total, expired, days));
        Debit d;
        d.expired = JsonReadFloat(doc, QStringLiteral("expired_debit_amount"), 0, true);
        d.days = JsonReadFloat(doc, QStringLiteral("num_of_days_expired"), 0, true);
        d.total = JsonReadFloat(doc, QStringLiteral("total_debit_amount"), 0, true);
        return d;
    }
    void StartDebitJob(int cusId, int kind) override
    {
        const QVariant reply = session()->Call(QStringLiteral("PartyInterface.getCustomerCreditDebit_nowait"),
                                               debitArgs(cusId, kind, false, true, false));
        // The first item of the reply identifies the server job. It is handed to the data module,
        // which tracks it; without one nothing is registered and no warning follows.
        QVariant first;
        JsonGetItem(reply, 0, first);
        if (m_dm && !first.toString().isEmpty())
            m_dm->AddServerJob(first.toString());
    }
    bool Flag(const QString &code) override { return m_dm && m_dm->GetSysParamFlag(code); }
    double FloatParam(const QString &code) override { return m_dm ? m_dm->GetSysParamFloat(code) : 0; }
    // The leading :: is needed, since this member hides the global function of the same name.
    bool HasRight(const QString &right) override { return ::HasRight(right, false); }
    int CashPaytypeId() override
    {
        // The lowest id makes the choice stable when several payment types qualify. An aggregate
        // without GROUP BY returns one row even when none matches, so the field can be read
        // without a test for rows.
        TZRpcClientDBQuery q;
        q.SetSession(session());
        q.SetSql({QStringLiteral("SELECT  min(paytype_id) AS paytype_id "),
                  QStringLiteral("FROM    paytype t                     "),
                  QStringLiteral("WHERE   t.ptype_type = 1              "),
                  QStringLiteral("    AND deleted IS NULL               ")});
        q.Open();
        return q.FieldByName(QStringLiteral("paytype_id"))->AsInteger();
    }
    double Convert(double amount, double rate) override { return ConvertFromCurrency(amount, rate); }
    double RoundHome(double value) override
    {
        return Tdata_mod::RoundDecimals(m_dm ? m_dm->DefaultCurrencyData().currency_decimal : 0, value);
    }
    QString HomeCurrencyName() override { return m_dm ? m_dm->DefaultCurrencyData().currency_name : QString(); }
    QString RightDescription(const QString &right) override
    {
        return m_dm ? m_dm->GetRightMemo(right, QString(), 0, true) : right;
    }
    QStringList UsersWithRight(const QString &right) override
    {
        return m_dm ? m_dm->GetUsersWithRight(right, QString()) : QStringList();
    }
    QString Text(int id, const QString &defaultText) override { return GetLangText(id, defaultText); }
    void Show(const QString &message) override { AppMessageDlg(message, mtWarning, mbOK); }
    bool Ask(const QString &message) override
    {
        // Closing the dialog by other means than Yes counts as a refusal.
        return AppMessageDlg(message, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    }

private:
    TZRpcClientDBSession *session() const
    {
        // An exception instead of a null keeps a missing session from being mistaken for a
        // customer without debt.
        if (!m_dm || !m_dm->GetAppSession())
            throw Exception(QStringLiteral("No application session"));
        return m_dm->GetAppSession();
    }
    Tdata_mod *m_dm;
};

} // namespace

std::unique_ptr<TCreditCheckEnvironment> CreditCheckEnvironment()
{
    return std::make_unique<CccProgramEnvironment>();
}

} // namespace qiro::partners

using namespace qiro::partners;

bool CheckCustomerCreditLimit(int cusId, int kind, int &paytypeId, double amount, double rate, bool blocking,
                              bool order)
{
    // The same test as in the check itself, made here before the environment is built.
    if (kind == 5 || kind == 13 || cusId < 1)
        return true;
    CccProgramEnvironment env;
    return CheckCustomerCreditLimit(env, cusId, kind, paytypeId, amount, rate, blocking, order);
}

void ShowExpiredDebtWarning(const QString &cusName, double amount)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    AppMessageDlg(FormatB(GetLangText(1011479, QStringLiteral("A %s vevőnek %s értékű lejárt tartozása van!")),
                          {cusName, CreditAmountText(amount, dm ? dm->DefaultCurrencyData().currency_name : QString())}),
                  mtWarning, mbOK);
}

QThread *StartCustomerCreditCheck(TCustomerCreditReceiver *receiver, int cusId, int kind, TCreditThreadQuery query)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A null return is normal and means that no thread was started, so callers must be ready for
    // it.
    if (cusId <= 0 || !receiver || !dm || !dm->GetSysParamFlag(QStringLiteral("expiried_debit_warning")))
        return nullptr;
    if (!query) {
        // A session of its own, on the application session's server.
        const QString url = dm->GetAppSession() ? dm->GetAppSession()->ServerUrl() : QString();
        // The parameter cache belongs to the main thread: read before the thread starts.
        const bool systemType4 = dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
        // The lambda holds copies of the address and the flag, so the thread does not touch the
        // data module. Returning false, as for a customer with monitoring disabled, means that no
        // signal is sent.
        query = [url, systemType4](int id, int k, QString &name, double &expired) {
            // A session of the thread's own, logged in as the program's session is.
            TZRpcClientDBSession session;
            session.SetServerUrl(url);
            session.SetDatabaseName(QStringLiteral("Lq_expiried"));
            session.Reconnect();
            const QVariant params = session.Call(QStringLiteral("PartyInterface.get_credit_params"), {id});
            if (JsonReadBool(params, QStringLiteral("credit_monitoring_disabled"), false, false))
                return false;
            const QVariant debit = session.Call(QStringLiteral("PartyInterface.getCustomerCreditDebit"),
                                                DebitKindArgs(id, k, systemType4)
                                                    << QString() << QStringLiteral("y") << QString());
            name = JsonReadStr(debit, QStringLiteral("cus_name"), QString(), false);
            expired = JsonReadFloat(debit, QStringLiteral("expired_debit_amount"), 0, false);
            return true;
        };
    }
    // The thread copies its results into a queued call; a receiver gone by then gets
    // nothing, and the thread never holds a reference to the window.
    QPointer<TCustomerCreditReceiver> target(receiver);
    QThread *thread = QThread::create([target, cusId, kind, query] {
        QString name;
        double expired = 0;
        // An exception leaving a thread function would end the program. A failed background check
        // is dropped silently, and the receiver simply hears nothing.
        try {
            if (!query(cusId, kind, name, expired))
                return;
        } catch (...) {
            return;
        }
        // The application object as context makes the lambda run on the main thread. The receiver
        // is tested and signalled there in one go, so it cannot be deleted between the two steps
        // by that thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, name, expired] {
                if (target)
                    emit target->ExpiredDebtReady(name, expired);
            },
            Qt::QueuedConnection);
    });
    // Connected before the start, so that even a very short run is cleaned up. The returned
    // pointer becomes invalid some time after the thread ends; a caller that keeps it should hold
    // it in a QPointer.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}
