/*
 * Answers the menu rules' questions from public members that a test fills in before evaluating.
 * Lookups by name for rights, flags, integers, strings, interfaces and checks also append a
 * prefixed entry to one shared list; the remaining getters just return their member and leave no
 * trace there. Two free helpers turn short literals into tab-separated menu data and string lists
 * into text that assertions can compare.
 */
#pragma once
// A menu rule context made of plain values, for the menu tests. Every question it is
// asked is recorded, so tests can see which terms a rule evaluated.

#include "shell/menurules.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <string>

namespace menutest {

class FakeRuleContext : public TMenuRuleContext
{
public:
    QSet<QString> rights;
    QSet<QString> flags;
    QHash<QString, int> ints;
    QHash<QString, QString> strs;
    QSet<QString> interfaces;
    QString brand;
    QString systemBrands;
    QHash<QString, QString> accounting;
    QString ownSiteCode;
    bool supportLevel1 = false;
    bool accountingLogin = false;
    bool ebanking = false;
    bool errorReporting = false;
    bool translationMode = false;
    bool onlineInvoice = false;
    bool zizOrEmail = false;
    bool centralSite = false;
    bool sessionBrand = false;
    bool uniqueQr = false;
    QSet<QString> checks;

    // "right:X", "flag:X", "check:X" ... in the order asked.
    QStringList asked;

    bool HasRight(const QString &name) override
    {
        return note(QStringLiteral("right:") + name, rights.contains(name));
    }
    bool SysParamFlag(const QString &name) override
    {
        return note(QStringLiteral("flag:") + name, flags.contains(name));
    }
    int SysParamInt(const QString &name) override
    {
        asked.append(QStringLiteral("int:") + name);
        // A name that was not set reads as 0, the same as one set to 0; only the entry in the list
        // shows that it was asked.
        return ints.value(name, 0);
    }
    QString SysParamStr(const QString &name) override
    {
        asked.append(QStringLiteral("str:") + name);
        return strs.value(name);
    }
    bool HasInterface(const QString &name) override
    {
        return note(QStringLiteral("interface:") + name, interfaces.contains(name));
    }
    QString BrandText() override { return brand; }
    QString SystemBrandsStr() override { return systemBrands; }
    QString AccountingParam(const QString &name) override { return accounting.value(name); }
    QString OwnSiteCode() override { return ownSiteCode; }
    bool SupportLevel1() override { return supportLevel1; }
    bool AccountingLoginAllowed() override { return accountingLogin; }
    bool EbankingOn() override { return ebanking; }
    bool ErrorReportingActive() override { return errorReporting; }
    bool TranslationModeOn() override { return translationMode; }
    bool OnlineInvoiceActive() override { return onlineInvoice; }
    bool ZizOrEmailEnabled() override { return zizOrEmail; }
    bool OwnSiteIsCentral() override { return centralSite; }
    bool SessionBrandChosen() override { return sessionBrand; }
    bool UniqueIdentifierQrSuppliers() override { return uniqueQr; }
    bool Check(const QString &name) override
    {
        return note(QStringLiteral("check:") + name, checks.contains(name));
    }

private:
    // Records the question whatever the answer, so a refused right is listed just like a granted
    // one.
    bool note(const QString &what, bool result)
    {
        asked.append(what);
        return result;
    }
};

// Menu data rows written with '|' between the columns, for readable fixtures.
inline QString Rows(std::initializer_list<const char *> rows)
{
    QString text;
    for (const char *row : rows)
        text += QString::fromUtf8(row).replace(QLatin1Char('|'), QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

// A list as one readable text for assertions.
inline std::string Join(const QStringList &list)
{
    return list.join(QLatin1Char(' ')).toStdString();
}

} // namespace menutest
