#pragma once
// The rule language of the main menu's data files: when an item is shown and when it
// is enabled. A rule text is parsed once into a small tree (TMenuRule) and evaluated
// on every menu refresh against a TMenuRuleContext, which answers the questions about
// the session (rights, system parameters, interfaces, brand ...).
//
//     rule    := "always" | "hidden" | expr
//     expr    := andexp { "or" andexp }
//     andexp  := unary { "and" unary }
//     unary   := "not" unary | "(" expr ")" | term
//
// Terms (names and values in double quotes, item names in backticks):
//     right "X"   flag "X"   "X" = N   "X" above N   "X" set   text parameter "X" = "v"
//     interface "X"   brand "X"   brand name "X"   system brands include "X"   country "X"
//     accounting "X" = "v"   own site code "v"   support level 1   accounting login allowed
//     electronic banking on   error reporting active   translation mode on
//     online invoice reporting active   ZIZ or e-mail sending enabled
//     the own site is the central site   a session brand is chosen
//     a parts supplier uses unique-identifier QR codes   an item below it is shown
//     `item` shown   `item` enabled   check "name"
// Keywords are lower case (ZIZ, QR as written); "and" binds tighter than "or"; "and"
// and "or" stop at the first operand that decides the result.

#include "base/exception.h"

#include <QString>
#include <QStringList>
#include <vector>

// A rule text that does not follow the grammar. The message names the column
// (1-based, in characters) and the offending text.
class EMenuRuleError : public Exception
{
public:
    EMenuRuleError(const QString &message, int column = 0, const QString &found = QString())
        : Exception(message), m_column(column), m_found(found)
    {}
    const char *ClassName() const override { return "EMenuRuleError"; }
    int Column() const { return m_column; }
    QString Found() const { return m_found; }

private:
    int m_column = 0;
    QString m_found;
};

// What the rules ask about the session. A parameter that does not exist is false, 0
// or empty: an implementation never raises for it.
class TMenuRuleContext
{
public:
    virtual ~TMenuRuleContext() = default;
    // The function right, without a message (a superuser holds every right).
    virtual bool HasRight(const QString &name) = 0;
    virtual bool SysParamFlag(const QString &name) = 0;
    virtual int SysParamInt(const QString &name) = 0;
    virtual QString SysParamStr(const QString &name) = 0;
    // The server offers the interface (kind "rpc").
    virtual bool HasInterface(const QString &name) = 0;
    // The text of the brand edit of the main window, as shown.
    virtual QString BrandText() = 0;
    // "system_brands_str" of the start-up data.
    virtual QString SystemBrandsStr() = 0;
    // A text parameter of the accounting module.
    virtual QString AccountingParam(const QString &name) = 0;
    virtual QString OwnSiteCode() = 0;
    virtual bool SupportLevel1() = 0;
    virtual bool AccountingLoginAllowed() = 0;
    virtual bool EbankingOn() = 0;
    virtual bool ErrorReportingActive() = 0;
    virtual bool TranslationModeOn() = 0;
    virtual bool OnlineInvoiceActive() = 0;
    virtual bool ZizOrEmailEnabled() = 0;
    virtual bool OwnSiteIsCentral() = 0;
    virtual bool SessionBrandChosen() = 0;
    virtual bool UniqueIdentifierQrSuppliers() = 0;
    // A named special condition of the menu data (a server call and the like).
    virtual bool Check(const QString &name) = 0;
};

// The states of other menu items, for the terms `item` shown, `item` enabled and
// "an item below it is shown" (the item whose rule is evaluated).
class TMenuItemRefs
{
public:
    virtual ~TMenuItemRefs() = default;
    virtual bool ItemShown(const QString &name) = 0;
    virtual bool ItemEnabled(const QString &name) = 0;
    virtual bool BelowShown() = 0;
};

class TMenuRule
{
public:
    enum class Kind
    {
        Empty, // no rule text (an enabled column left empty)
        Always,
        Hidden,
        Or,
        And,
        Not,
        Right,            // name
        Flag,             // name
        IntEquals,        // name, number
        IntAbove,         // name, number
        ParamSet,         // name
        TextParamEquals,  // name, value
        Interface,        // name
        Brand,            // name: contained in the brand text, both upper-cased
        BrandName,        // name: equals the brand text, both upper-cased
        SystemBrand,      // name
        Country,          // name
        AccountingEquals, // name, value
        OwnSiteCode,      // value
        SupportLevel1,
        AccountingLogin,
        Ebanking,
        ErrorReporting,
        TranslationMode,
        OnlineInvoice,
        ZizOrEmail,
        CentralSite,
        SessionBrand,
        UniqueQrSuppliers,
        BelowShown,
        ItemShown,   // name = item
        ItemEnabled, // name = item
        Check        // name
    };

    TMenuRule() = default;

    // Parses a rule text; an empty (or blank) text gives an Empty rule. Raises
    // EMenuRuleError.
    static TMenuRule Parse(const QString &text);

    Kind kind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == Kind::Empty; }
    const QString &Name() const { return m_name; }
    const QString &Value() const { return m_value; }
    int Number() const { return m_number; }
    const std::vector<TMenuRule> &Operands() const { return m_operands; }

    // The rule written back in the grammar, every "and"/"or" in brackets, so that
    // two texts that parse alike give the same text.
    QString ToText() const;

    // The items this rule names, in order: with `item` shown (shown = true) and with
    // `item` enabled (shown = false).
    void CollectItemRefs(QStringList *shown, QStringList *enabled) const;
    bool UsesBelowShown() const;

    // Always is true, Hidden false. The item terms need refs: without them they
    // raise EMenuRuleError. Empty raises EMenuRuleError (nothing to evaluate).
    bool Evaluate(TMenuRuleContext &context, TMenuItemRefs *refs = nullptr) const;

private:
    friend class TMenuRuleParser;
    Kind m_kind = Kind::Empty;
    QString m_name;
    QString m_value;
    int m_number = 0;
    std::vector<TMenuRule> m_operands;
};
