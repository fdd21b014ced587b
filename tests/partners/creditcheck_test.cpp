// The credit-limit and expired-debt check of documents against a scripted
// environment: what it asks, what it shows, what it returns.

#include "partners/creditcheck.h"

#include <gtest/gtest.h>

using namespace qiro::partners;

namespace {

// Answers from its public fields, which a test sets before the check runs. The calls list records
// only the parameter and debit queries and the job; lookups of flags, rights and settings leave no
// trace there, and messages and questions go to their own lists.
class ScriptedCreditEnvironment : public TCreditCheckEnvironment
{
public:
    Params params;
    Debit debit;
    // Monitoring and the debt warning are on by default, so a test switches off what it does not
    // want. Codes are matched exactly, including the spelling of the first one.
    QStringList flags{QStringLiteral("expiried_debit_warning"), QStringLiteral("stock_credit_monitoring_enabled"),
                      QStringLiteral("service_credit_monitoring_enabled"),
                      QStringLiteral("vehicle_credit_monitoring_enabled"),
                      QStringLiteral("stock_service_credit_monitoring_enabled")};
    QStringList rights{QStringLiteral("cust_credit"), QStringLiteral("customer_credit_lim_override")};
    double prohibit = 0;
    bool answer = true;
    QStringList shown, asked, calls;

    Params CreditParams(int) override
    {
        calls << QStringLiteral("params");
        return params;
    }
    Debit CreditDebit(int, int kind, bool total, bool expired, bool days) override
    {
        // The three switches are logged as digits, so kind 1 with total and days but not expired
        // reads "debit 1 101". The answer ignores them and returns the whole scripted debit.
        calls << QStringLiteral("debit %1 %2%3%4").arg(kind).arg(total).arg(expired).arg(days);
        return debit;
    }
    // Only notes the request; no debit comes back through it.
    void StartDebitJob(int, int) override { calls << QStringLiteral("job"); }
    bool Flag(const QString &code) override { return flags.contains(code); }
    // Gives the same number whichever setting is asked for.
    double FloatParam(const QString &) override { return prohibit; }
    bool HasRight(const QString &right) override { return rights.contains(right); }
    // The tests that watch for a forced cash payment start from 2, so a change to 1 is visible.
    int CashPaytypeId() override { return 1; }
    double Convert(double amount, double rate) override { return amount * rate; }
    double RoundHome(double value) override { return value; }
    QString HomeCurrencyName() override { return QStringLiteral("HUF"); }
    QString RightDescription(const QString &) override { return QStringLiteral("Hitelkeret beállítása"); }
    QStringList UsersWithRight(const QString &) override { return {QStringLiteral("Kiss Anna")}; }
    // Returns the default text, so the message parts expected below are the wording built into the
    // check.
    QString Text(int, const QString &d) override { return d; }
    void Show(const QString &m) override { shown << m; }
    bool Ask(const QString &m) override
    {
        asked << m;
        return answer;
    }
};

} // namespace

TEST(CreditCheck, KindsFiveAndThirteenAndNoPartnerPassWithoutACall)
{
    ScriptedCreditEnvironment env;
    int paytype = 2;
    for (int kind : {5, 13})
        EXPECT_TRUE(CheckCustomerCreditLimit(env, 104, kind, paytype, 1000, 1, true, false));
    EXPECT_TRUE(CheckCustomerCreditLimit(env, 0, 1, paytype, 1000, 1, true, false));
    // Neither the parameters nor the debit may be queried, and no job may be started.
    EXPECT_TRUE(env.calls.isEmpty());
}

TEST(CreditCheck, LimitDecisions)
{
    // The balance and the document are added and compared with the limit: 40000 + 60000 equals
    // 100000 and passes, one more is refused. For service the combined limit of 100 overrides its
    // own 900, so 150 fails, while vehicles are measured against their own 1000 and pass.
    const struct
    {
        const char *name;
        int kind;
        // An empty string means that no limit is set, which differs from a limit of zero and has
        // its own message. The order must match the indexes assigned in the loop.
        QString amounts[4]; // vehicle, stock, service, combined
        double balance, document;
        bool blocking;
        QStringList rights;
        bool result;
        const char *messagePart; // empty: no message
    } cases[] = {
        {"within the stock limit", 1, {"", "100000", "", ""}, 40000, 50000, true, {"cust_credit"}, true, ""},
        {"exactly the limit passes", 1, {"", "100000", "", ""}, 40000, 60000, true, {}, true, ""},
        {"over the limit, blocking, no override", 1, {"", "100000", "", ""}, 40000, 60001, true, {"cust_credit"}, false,
         "nincs elegendő hitelkerete! (Raktári)"},
        {"over the limit, not blocking", 1, {"", "100000", "", ""}, 40000, 70000, false, {}, true,
         "Önnek nincs joga"},
        {"no limit", 2, {"", "", "", ""}, 0, 10, true, {"cust_credit"}, false, "nincs meghatározva hitelkeret! (Szerviz)"},
        {"the combined limit holds for service", 2, {"", "", "900", "100"}, 0, 150, true, {}, false,
         "(Raktár / Szerviz)"},
        {"vehicles keep their own", 8, {"1000", "", "", "100"}, 0, 150, true, {}, true, ""},
        {"a negative limit", 1, {"", "-5", "", ""}, 0, 1, true, {}, false, "nincs elegendő"},
        {"kind 0 is a limit of 0", 0, {"", "", "", ""}, 0, 1, true, {}, false, "nincs elegendő hitelkerete!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedCreditEnvironment env;
        // With the debt warning off, whatever is shown or asked comes from the limit part.
        env.flags.removeAll(QStringLiteral("expiried_debit_warning"));
        env.rights = c.rights;
        env.params.cusName = QStringLiteral("Autóház Kelet Kft.");
        env.params.amount[ckVehicle] = c.amounts[0];
        env.params.amount[ckStock] = c.amounts[1];
        env.params.amount[ckService] = c.amounts[2];
        env.params.amount[ckStockService] = c.amounts[3];
        env.debit.total = c.balance;
        env.answer = true;
        int paytype = 2;
        EXPECT_EQ(CheckCustomerCreditLimit(env, 104, c.kind, paytype, c.document, 1, c.blocking, false), c.result);
        // Messages and questions are joined, so a row does not say which of the two carried its
        // text.
        const QString all = (env.shown + env.asked).join(QLatin1Char('|'));
        // An empty part demands silence; it does not skip the check.
        if (*c.messagePart)
            EXPECT_TRUE(all.contains(QString::fromUtf8(c.messagePart))) << all.toStdString();
        else
            EXPECT_TRUE(all.isEmpty()) << all.toStdString();
    }
}

TEST(CreditCheck, ExpiredDebtBeyondTheProhibitDaysForcesCash)
{
    ScriptedCreditEnvironment env;
    env.params.cusName = QStringLiteral("Nagy Gábor e.v.");
    env.params.disabled[ckStock] = true;
    env.debit.expired = 120000;
    env.debit.days = 75;
    // The debt is 75 days old against a bound of 60, so the document is refused outright: one
    // message, no question, and the payment type turned from 2 to cash.
    env.prohibit = 60;
    int paytype = 2;
    EXPECT_FALSE(CheckCustomerCreditLimit(env, 103, 1, paytype, 5000, 1, true, false));
    EXPECT_EQ(paytype, 1);
    ASSERT_EQ(env.shown.size(), 1);
    EXPECT_TRUE(env.shown.first().contains(QStringLiteral("Nagy Gábor e.v. vevőnek")));
    EXPECT_TRUE(env.shown.first().contains(QStringLiteral("(75 nap)")));
    EXPECT_TRUE(env.asked.isEmpty());

    // Below the prohibit days the user is asked; No stops before the limit part.
    ScriptedCreditEnvironment asking;
    asking.params = env.params;
    asking.debit = env.debit;
    // The same partner and debt, but 20 days is under the bound of 60, so the decision passes to
    // the user and the payment type is left alone.
    asking.debit.days = 20;
    asking.prohibit = 60;
    asking.answer = false;
    paytype = 2;
    EXPECT_FALSE(CheckCustomerCreditLimit(asking, 103, 1, paytype, 5000, 1, true, false));
    EXPECT_EQ(paytype, 2);
    ASSERT_EQ(asking.asked.size(), 1);
    EXPECT_TRUE(asking.asked.first().endsWith(QStringLiteral("Elkészíti a számlát?")));

    // An order never shows the expired debt; a partner choice runs the query as a job.
    ScriptedCreditEnvironment order;
    order.params = env.params;
    order.debit = env.debit;
    paytype = 0;
    // The last argument marks an order. It passes in silence although the partner is disabled for
    // stock and has the same 75-day debt.
    EXPECT_TRUE(CheckCustomerCreditLimit(order, 103, 1, paytype, 5000, 1, true, true));
    EXPECT_TRUE(order.shown.isEmpty() && order.asked.isEmpty());
    ScriptedCreditEnvironment choice;
    choice.params = env.params;
    paytype = 0;
    // With no amount and no blocking the check passes at once, without waiting for what the job
    // finds.
    EXPECT_TRUE(CheckCustomerCreditLimit(choice, 103, 1, paytype, 0, 1, false, false));
    EXPECT_TRUE(choice.calls.contains(QStringLiteral("job")));
}
