/*
 * Turns the text of a menu rule into a tree of TMenuRule nodes, writes such a tree back as text,
 * and computes its truth value against a context. Parsing runs in two stages: the whole text is
 * first cut into tokens, then a recursive descent over them builds the tree from "or" down through
 * "and" and "not" to single terms. Syntax faults leave as EMenuRuleError with a 1-based column.
 * Evaluation walks the same tree, asking the context for parameters, rights and brands, and the
 * optional item references for the state of other menu items. A new kind of term needs a branch in
 * parseTerm, ToText and Evaluate, with matching wording in the first two.
 */
#include "shell/menurules.h"

#include <QList>

namespace {

// One lexical unit of a rule. The parser decides on type and text; source and column serve the
// error messages.
struct Token
{
    enum Type
    {
        Word,   // a keyword or a number
        String, // "..."
        Item,   // `...`
        LParen,
        RParen,
        Equals,
        End
    };
    // The default matters: tokenize() appends a Token with only its column set as the end marker.
    Type type = End;
    QString text;   // the word, or the text between the quotes
    QString source; // the token as written
    int column = 0; // 1-based
};

// Words are whatever the special characters leave over, so "e-mail", "unique-identifier" and "-5"
// are each one word. A stray character such as a comma also joins a word and is rejected later by
// the parser.
bool isWordChar(QChar c)
{
    return !c.isSpace() && c != QLatin1Char('"') && c != QLatin1Char('`') && c != QLatin1Char('(') &&
           c != QLatin1Char(')') && c != QLatin1Char('=');
}

// The end marker has an empty source, so it is spelled out instead of showing as a pair of empty
// quotes.
QString describe(const Token &t)
{
    if (t.type == Token::End)
        return QStringLiteral("the end of the rule");
    return QLatin1Char('\'') + t.source + QLatin1Char('\'');
}

// Adds no escaping. Names that came through the tokenizer can't contain a double quote, because
// the first one closes the text.
QString quoted(const QString &s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Recursive-descent parser for one rule. The position only moves forward, so an instance serves a
// single parseRule() call. "or" binds loosest, then "and", then "not": flag "x" or not right "y"
// and "z" above 3 becomes Or(Flag x, And(Not(Right y), IntAbove z 3)).
class TMenuRuleParser
{
public:
    // Tokenizing happens here, so an unclosed quote anywhere in the text throws before any grammar
    // fault to its left is noticed.
    explicit TMenuRuleParser(const QString &text) : m_text(text) { tokenize(); }

    // Requires the whole text to be consumed; leftover tokens after a complete expression are a
    // fault, not ignored.
    TMenuRule parseRule()
    {
        // Blank text is legal and gives a default-constructed rule; what a missing rule means is
        // left to the caller.
        if (m_tokens.size() == 1) // only End
            return TMenuRule();
        // The reference stays valid across next(), since the token list no longer changes once the
        // constructor is done.
        const Token &first = peek();
        if (first.type == Token::Word &&
            (first.text == QLatin1String("always") || first.text == QLatin1String("hidden"))) {
            // "always" and "hidden" are accepted only here, as the sole token. Inside a larger
            // expression or parentheses, parseTerm() rejects them.
            next();
            if (peek().type != Token::End)
                fail(QStringLiteral("\"%1\" must be the whole rule").arg(first.text), peek());
            TMenuRule rule;
            rule.m_kind =
                first.text == QLatin1String("always") ? TMenuRule::Kind::Always : TMenuRule::Kind::Hidden;
            return rule;
        }
        TMenuRule rule = parseOr();
        if (peek().type != Token::End)
            fail(QStringLiteral("expected \"and\", \"or\" or the end of the rule"), peek());
        return rule;
    }

private:
    // Callers rely on this not returning: several, parseTerm() among them, have no return
    // statement after it.
    [[noreturn]] void fail(const QString &what, const Token &at)
    {
        // The exception carries the raw token text, empty at the end of the rule, while the
        // message describes that place in words.
        const QString found = at.type == Token::End ? QString() : at.source;
        // The column is filled in first, then both texts in one arg() call, so a "%1" inside a
        // quoted name from the rule is not taken for a placeholder.
        throw EMenuRuleError(QStringLiteral("column %1: %2, found %3").arg(at.column).arg(what, describe(at)),
                             at.column, found);
    }

    // Splits the text into tokens and closes the list with an End token, on which peek() and
    // next() depend. For "ab" = 7 the result is a String at column 1, Equals at 6, a Word at 8 and
    // End at 9.
    void tokenize()
    {
        const qsizetype n = m_text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_text.at(i);
            if (c.isSpace()) {
                ++i;
                continue;
            }
            Token t;
            t.column = int(i) + 1;
            if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
                // The closing mark must be the same character as the opening one, so a backtick
                // may stand inside double quotes and the reverse. There is no escape for the mark
                // itself.
                const qsizetype close = m_text.indexOf(c, i + 1);
                if (close < 0) {
                    const QString rest = m_text.mid(i);
                    throw EMenuRuleError(QStringLiteral("column %1: %2 is not closed, found '%3'")
                                             .arg(t.column)
                                             .arg(c == QLatin1Char('"') ? QStringLiteral("a quoted text")
                                                                        : QStringLiteral("an item name"),
                                                  rest),
                                         t.column, rest);
                }
                t.type = c == QLatin1Char('"') ? Token::String : Token::Item;
                // Spaces between the marks are kept, as is an empty text; whether an empty one is
                // allowed is decided by the parser.
                t.text = m_text.mid(i + 1, close - i - 1);
                t.source = m_text.mid(i, close - i + 1);
                i = close + 1;
            } else if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('=')) {
                t.type = c == QLatin1Char('(')   ? Token::LParen
                         : c == QLatin1Char(')') ? Token::RParen
                                                 : Token::Equals;
                t.text = t.source = QString(c);
                ++i;
            } else {
                // The character at i has already failed the space, quote, bracket and "=" tests,
                // so at least one character is taken and the outer loop advances.
                qsizetype j = i;
                while (j < n && isWordChar(m_text.at(j)))
                    ++j;
                t.type = Token::Word;
                t.text = t.source = m_text.mid(i, j - i);
                i = j;
            }
            m_tokens.append(t);
        }
        Token end;
        // One past the last character, so a fault at the end of the rule points just behind the
        // text.
        end.column = int(n) + 1;
        m_tokens.append(end);
    }

    // Clamped to the last token, so looking beyond the end yields End rather than an index out of
    // range.
    const Token &peek(int ahead = 0) const
    {
        const int index = qMin(m_pos + ahead, int(m_tokens.size()) - 1);
        return m_tokens.at(index);
    }
    // Returns the token that was current before the step. At End the position stays put, so
    // repeated calls are harmless.
    const Token &next()
    {
        const Token &t = peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return t;
    }
    // Tests the type as well as the text, so a quoted "or" is never mistaken for the keyword. The
    // comparison is case-sensitive.
    bool peekWord(const char *word, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.type == Token::Word && t.text == QLatin1String(word);
    }

    // The fixed words of a phrase, after its first word.
    void expectWords(std::initializer_list<const char *> words, const QString &phrase)
    {
        // Each word is checked before it is consumed, so the error column points at the first word
        // that differs from the phrase.
        for (const char *w : words) {
            if (!peekWord(w))
                fail(QStringLiteral("expected \"%1\" in \"%2\"").arg(QLatin1String(w), phrase), peek());
            next();
        }
    }
    // Reads a quoted text and returns it untrimmed. Blank texts are refused unless allowEmpty is
    // set, which the comparisons use for the value on the right of "=".
    QString expectName(const QString &after, bool allowEmpty = false)
    {
        const Token &t = peek();
        if (t.type != Token::String)
            fail(QStringLiteral("expected a quoted text after %1").arg(after), t);
        if (!allowEmpty && t.text.trimmed().isEmpty())
            fail(QStringLiteral("expected a name after %1, not an empty text").arg(after), t);
        next();
        return t.text;
    }
    int expectNumber(const QString &after)
    {
        const Token &t = peek();
        bool ok = false;
        // toInt() clears ok for text such as "12x" and for values beyond the int range. For a
        // token that is not a word, ok simply stays false, so all these cases end in the same
        // message.
        const int value = t.type == Token::Word ? t.text.toInt(&ok) : 0;
        if (!ok)
            fail(QStringLiteral("expected a whole number after %1").arg(after), t);
        next();
        return value;
    }
    void expectEquals(const QString &after)
    {
        if (peek().type != Token::Equals)
            fail(QStringLiteral("expected \"=\" after %1").arg(after), peek());
        next();
    }

    // Builds a node without operands. Arguments left out keep neutral defaults, and the kind
    // decides which of the three fields count.
    static TMenuRule leaf(TMenuRule::Kind kind, const QString &name = QString(),
                          const QString &value = QString(), int number = 0)
    {
        TMenuRule r;
        r.m_kind = kind;
        r.m_name = name;
        r.m_value = value;
        r.m_number = number;
        return r;
    }

    // Collects the operands of one "or" chain into a single flat node: a or b or c gives one Or
    // with three operands in written order.
    TMenuRule parseOr()
    {
        TMenuRule first = parseAnd();
        // A lone operand is returned as it is, so Or nodes built here have at least two operands.
        // parseAnd() does the same.
        if (!peekWord("or"))
            return first;
        TMenuRule r;
        r.m_kind = TMenuRule::Kind::Or;
        r.m_operands.push_back(std::move(first));
        while (peekWord("or")) {
            next();
            r.m_operands.push_back(parseAnd());
        }
        return r;
    }

    // Takes its operands from parseUnary(), which is what makes "and" bind tighter than "or": a or
    // b and c is read as a or (b and c).
    TMenuRule parseAnd()
    {
        TMenuRule first = parseUnary();
        if (!peekWord("and"))
            return first;
        TMenuRule r;
        r.m_kind = TMenuRule::Kind::And;
        r.m_operands.push_back(std::move(first));
        while (peekWord("and")) {
            next();
            r.m_operands.push_back(parseUnary());
        }
        return r;
    }

    // "not" applies to the next term or bracket only, so not a and b means (not a) and b. Repeated
    // "not" nests one node per word.
    TMenuRule parseUnary()
    {
        if (peekWord("not")) {
            next();
            TMenuRule r;
            r.m_kind = TMenuRule::Kind::Not;
            r.m_operands.push_back(parseUnary());
            return r;
        }
        if (peek().type == Token::LParen) {
            next();
            // A bracket restarts at the loosest level and leaves no node of its own; the shape of
            // the tree carries the grouping.
            TMenuRule inner = parseOr();
            if (peek().type != Token::RParen)
                fail(QStringLiteral("expected \")\""), peek());
            next();
            return inner;
        }
        return parseTerm();
    }

    // The first token selects the form: a double-quoted text starts a parameter test, a backquoted
    // name an item test, and a word one of the fixed phrases.
    TMenuRule parseTerm()
    {
        using K = TMenuRule::Kind;
        const Token t = peek();
        if (t.type == Token::String) {
            next();
            const QString param = QStringLiteral("the parameter ") + quoted(t.text);
            // The check comes after next() but reports t, so the column is that of the empty text
            // and not of what follows it.
            if (t.text.trimmed().isEmpty())
                fail(QStringLiteral("expected a parameter name, not an empty text"), t);
            if (peek().type == Token::Equals) {
                next();
                // This short form compares whole numbers only. A quoted value after "=" fails
                // here; text comparison needs the "text parameter" phrase.
                return leaf(K::IntEquals, t.text, QString(), expectNumber(QStringLiteral("\"=\"")));
            }
            if (peekWord("above")) {
                next();
                return leaf(K::IntAbove, t.text, QString(), expectNumber(QStringLiteral("\"above\"")));
            }
            if (peekWord("set")) {
                next();
                return leaf(K::ParamSet, t.text);
            }
            fail(QStringLiteral("expected \"=\", \"above\" or \"set\" after %1").arg(param), peek());
        }
        if (t.type == Token::Item) {
            next();
            if (t.text.trimmed().isEmpty())
                fail(QStringLiteral("expected an item name, not an empty one"), t);
            if (peekWord("shown")) {
                next();
                return leaf(K::ItemShown, t.text);
            }
            if (peekWord("enabled")) {
                next();
                return leaf(K::ItemEnabled, t.text);
            }
            fail(QStringLiteral("expected \"shown\" or \"enabled\" after %1").arg(t.source), peek());
        }
        // Reached for a bracket, "=" or the end of the rule, for instance when nothing follows an
        // "and".
        if (t.type != Token::Word)
            fail(QStringLiteral("expected a term"), t);

        const QString w = t.text;
        next();
        const QString after = QLatin1Char('"') + w + QLatin1Char('"');
        if (w == QLatin1String("right"))
            return leaf(K::Right, expectName(after));
        if (w == QLatin1String("flag"))
            return leaf(K::Flag, expectName(after));
        if (w == QLatin1String("interface"))
            return leaf(K::Interface, expectName(after));
        if (w == QLatin1String("country"))
            return leaf(K::Country, expectName(after));
        if (w == QLatin1String("check"))
            return leaf(K::Check, expectName(after));
        if (w == QLatin1String("brand")) {
            // The unquoted word "name" switches from the substring test to the exact one; brand
            // "name" with quotes remains a substring test for that text.
            if (peekWord("name")) {
                next();
                return leaf(K::BrandName, expectName(QStringLiteral("\"brand name\"")));
            }
            return leaf(K::Brand, expectName(after));
        }
        if (w == QLatin1String("text")) {
            expectWords({"parameter"}, QStringLiteral("text parameter"));
            const QString name = expectName(QStringLiteral("\"text parameter\""));
            expectEquals(QStringLiteral("text parameter ") + quoted(name));
            // An empty value is allowed here so that a rule can test for a parameter that is
            // empty.
            return leaf(K::TextParamEquals, name, expectName(QStringLiteral("\"=\""), true));
        }
        if (w == QLatin1String("accounting")) {
            // Only peeked, not consumed, because the word list passed to expectWords() starts with
            // "login" itself. The "a session brand" branch works the same way.
            if (peekWord("login")) {
                expectWords({"login", "allowed"}, QStringLiteral("accounting login allowed"));
                return leaf(K::AccountingLogin);
            }
            const QString name = expectName(after);
            expectEquals(QStringLiteral("accounting ") + quoted(name));
            return leaf(K::AccountingEquals, name, expectName(QStringLiteral("\"=\""), true));
        }
        if (w == QLatin1String("system")) {
            expectWords({"brands", "include"}, QStringLiteral("system brands include"));
            return leaf(K::SystemBrand, expectName(QStringLiteral("\"system brands include\"")));
        }
        if (w == QLatin1String("own")) {
            expectWords({"site", "code"}, QStringLiteral("own site code"));
            // The code goes into the value field and the name stays empty; ToText() and Evaluate()
            // read it from there.
            return leaf(K::OwnSiteCode, QString(), expectName(QStringLiteral("\"own site code\"")));
        }
        if (w == QLatin1String("support")) {
            // The "1" is part of the fixed phrase and is matched as a word, so no other level
            // parses.
            expectWords({"level", "1"}, QStringLiteral("support level 1"));
            return leaf(K::SupportLevel1);
        }
        if (w == QLatin1String("electronic")) {
            expectWords({"banking", "on"}, QStringLiteral("electronic banking on"));
            return leaf(K::Ebanking);
        }
        if (w == QLatin1String("error")) {
            expectWords({"reporting", "active"}, QStringLiteral("error reporting active"));
            return leaf(K::ErrorReporting);
        }
        if (w == QLatin1String("translation")) {
            expectWords({"mode", "on"}, QStringLiteral("translation mode on"));
            return leaf(K::TranslationMode);
        }
        if (w == QLatin1String("online")) {
            expectWords({"invoice", "reporting", "active"},
                        QStringLiteral("online invoice reporting active"));
            return leaf(K::OnlineInvoice);
        }
        if (w == QLatin1String("ZIZ")) {
            // The "or" inside this phrase is consumed here, before parseOr() could take it for an
            // operator.
            expectWords({"or", "e-mail", "sending", "enabled"},
                        QStringLiteral("ZIZ or e-mail sending enabled"));
            return leaf(K::ZizOrEmail);
        }
        if (w == QLatin1String("the")) {
            expectWords({"own", "site", "is", "the", "central", "site"},
                        QStringLiteral("the own site is the central site"));
            return leaf(K::CentralSite);
        }
        if (w == QLatin1String("a")) {
            if (peekWord("session")) {
                expectWords({"session", "brand", "is", "chosen"},
                            QStringLiteral("a session brand is chosen"));
                return leaf(K::SessionBrand);
            }
            expectWords({"parts", "supplier", "uses", "unique-identifier", "QR", "codes"},
                        QStringLiteral("a parts supplier uses unique-identifier QR codes"));
            return leaf(K::UniqueQrSuppliers);
        }
        if (w == QLatin1String("an")) {
            expectWords({"item", "below", "it", "is", "shown"}, QStringLiteral("an item below it is shown"));
            return leaf(K::BelowShown);
        }
        // Any "always" or "hidden" arriving here is part of a larger expression, so it gets a
        // clearer message than the general one below.
        if (w == QLatin1String("always") || w == QLatin1String("hidden"))
            fail(QStringLiteral("\"%1\" must be the whole rule").arg(w), t);
        fail(QStringLiteral("expected a term"), t);
    }

    QString m_text;
    QList<Token> m_tokens;
    int m_pos = 0;
};

// Either returns a complete tree or throws EMenuRuleError; a partly parsed rule never reaches the
// caller.
TMenuRule TMenuRule::Parse(const QString &text)
{
    TMenuRuleParser parser(text);
    return parser.parseRule();
}

// Writes the rule in a normal form that Parse() accepts. Spacing and redundant brackets of the
// original text are lost, while the grouping is kept.
QString TMenuRule::ToText() const
{
    switch (m_kind) {
    case Kind::Empty:
        return QString();
    case Kind::Always:
        return QStringLiteral("always");
    case Kind::Hidden:
        return QStringLiteral("hidden");
    // Every chain gets its own brackets, the outermost included: a or b and c comes out as (a or
    // (b and c)). This also keeps a "not" in front of a chain correct without further brackets.
    case Kind::Or:
    case Kind::And: {
        QStringList parts;
        for (const TMenuRule &op : m_operands)
            parts.append(op.ToText());
        return QLatin1Char('(') +
               parts.join(m_kind == Kind::Or ? QStringLiteral(" or ") : QStringLiteral(" and ")) +
               QLatin1Char(')');
    }
    case Kind::Not:
        return QStringLiteral("not ") + m_operands.front().ToText();
    case Kind::Right:
        return QStringLiteral("right ") + quoted(m_name);
    case Kind::Flag:
        return QStringLiteral("flag ") + quoted(m_name);
    case Kind::IntEquals:
        return quoted(m_name) + QStringLiteral(" = ") + QString::number(m_number);
    case Kind::IntAbove:
        return quoted(m_name) + QStringLiteral(" above ") + QString::number(m_number);
    case Kind::ParamSet:
        return quoted(m_name) + QStringLiteral(" set");
    case Kind::TextParamEquals:
        return QStringLiteral("text parameter ") + quoted(m_name) + QStringLiteral(" = ") + quoted(m_value);
    case Kind::Interface:
        return QStringLiteral("interface ") + quoted(m_name);
    case Kind::Brand:
        return QStringLiteral("brand ") + quoted(m_name);
    case Kind::BrandName:
        return QStringLiteral("brand name ") + quoted(m_name);
    case Kind::SystemBrand:
        return QStringLiteral("system brands include ") + quoted(m_name);
    case Kind::Country:
        return QStringLiteral("country ") + quoted(m_name);
    case Kind::AccountingEquals:
        return QStringLiteral("accounting ") + quoted(m_name) + QStringLiteral(" = ") + quoted(m_value);
    case Kind::OwnSiteCode:
        return QStringLiteral("own site code ") + quoted(m_value);
    case Kind::SupportLevel1:
        return QStringLiteral("support level 1");
    case Kind::AccountingLogin:
        return QStringLiteral("accounting login allowed");
    case Kind::Ebanking:
        return QStringLiteral("electronic banking on");
    case Kind::ErrorReporting:
        return QStringLiteral("error reporting active");
    case Kind::TranslationMode:
        return QStringLiteral("translation mode on");
    case Kind::OnlineInvoice:
        return QStringLiteral("online invoice reporting active");
    case Kind::ZizOrEmail:
        return QStringLiteral("ZIZ or e-mail sending enabled");
    case Kind::CentralSite:
        return QStringLiteral("the own site is the central site");
    case Kind::SessionBrand:
        return QStringLiteral("a session brand is chosen");
    case Kind::UniqueQrSuppliers:
        return QStringLiteral("a parts supplier uses unique-identifier QR codes");
    case Kind::BelowShown:
        return QStringLiteral("an item below it is shown");
    case Kind::ItemShown:
        return QLatin1Char('`') + m_name + QStringLiteral("` shown");
    case Kind::ItemEnabled:
        return QLatin1Char('`') + m_name + QStringLiteral("` enabled");
    case Kind::Check:
        return QStringLiteral("check ") + quoted(m_name);
    }
    return QString();
}

// Appends to the lists without clearing them or removing duplicates, so references from several
// rules can be gathered. Either pointer may be null to skip that kind. References under "not" and
// in all branches are included, whatever evaluation would skip.
void TMenuRule::CollectItemRefs(QStringList *shown, QStringList *enabled) const
{
    if (m_kind == Kind::ItemShown && shown)
        shown->append(m_name);
    if (m_kind == Kind::ItemEnabled && enabled)
        enabled->append(m_name);
    for (const TMenuRule &op : m_operands)
        op.CollectItemRefs(shown, enabled);
}

// Searches the whole tree, so the term is found under "not" or inside nested chains too.
bool TMenuRule::UsesBelowShown() const
{
    if (m_kind == Kind::BelowShown)
        return true;
    for (const TMenuRule &op : m_operands) {
        if (op.UsesBelowShown())
            return true;
    }
    return false;
}

// Operands are evaluated left to right and stop at the first one that decides the result. refs may
// be null as long as evaluation reaches no term about menu items.
bool TMenuRule::Evaluate(TMenuRuleContext &context, TMenuItemRefs *refs) const
{
    // Checked only when an item term is actually reached: flag "x" or `y` shown passes with null
    // refs while the flag is true. The error text names just that term, because ToText() runs on
    // the node being evaluated. The explicit return type avoids returning a copy.
    auto needRefs = [&]() -> TMenuItemRefs & {
        if (!refs)
            throw EMenuRuleError(
                QStringLiteral("the rule \"%1\" reads menu item states, which are not available here")
                    .arg(ToText()));
        return *refs;
    };
    switch (m_kind) {
    case Kind::Empty:
        // An empty rule has no truth value of its own, so callers must handle that case before
        // evaluating.
        throw EMenuRuleError(QStringLiteral("an empty rule cannot be evaluated"));
    case Kind::Always:
        return true;
    case Kind::Hidden:
        return false;
    case Kind::Or:
        for (const TMenuRule &op : m_operands) {
            if (op.Evaluate(context, refs))
                return true;
        }
        return false;
    case Kind::And:
        for (const TMenuRule &op : m_operands) {
            if (!op.Evaluate(context, refs))
                return false;
        }
        return true;
    case Kind::Not:
        return !m_operands.front().Evaluate(context, refs);
    case Kind::Right:
        return context.HasRight(m_name);
    case Kind::Flag:
        return context.SysParamFlag(m_name);
    case Kind::IntEquals:
        return context.SysParamInt(m_name) == m_number;
    // Strictly greater: with above 3, a value of 3 is false and 4 is true.
    case Kind::IntAbove:
        return context.SysParamInt(m_name) > m_number;
    case Kind::ParamSet:
        // Only an empty text counts as not set; a text of "0" is set.
        return !context.SysParamStr(m_name).isEmpty();
    case Kind::TextParamEquals:
        // Exact and case-sensitive, unlike the brand tests below.
        return context.SysParamStr(m_name) == m_value;
    case Kind::Interface:
        return context.HasInterface(m_name);
    case Kind::Brand:
        // A case-insensitive substring test: brand "ab" matches a brand text of "Cab, De". The
        // parser refuses blank names, which matters because an empty one would match every text.
        return context.BrandText().toUpper().contains(m_name.toUpper());
    case Kind::BrandName:
        // Ignores case but needs the entire brand text to be equal, so a text listing several
        // brands does not match one of them.
        return context.BrandText().toUpper() == m_name.toUpper();
    case Kind::SystemBrand:
        return context.SystemBrandsStr().toUpper().contains(m_name.toUpper());
    case Kind::Country:
        // The country is an ordinary system parameter, compared case-sensitively with the name in
        // the rule.
        return context.SysParamStr(QStringLiteral("locality_version")) == m_name;
    case Kind::AccountingEquals:
        return context.AccountingParam(m_name) == m_value;
    case Kind::OwnSiteCode:
        return context.OwnSiteCode() == m_value;
    case Kind::SupportLevel1:
        return context.SupportLevel1();
    case Kind::AccountingLogin:
        return context.AccountingLoginAllowed();
    case Kind::Ebanking:
        return context.EbankingOn();
    case Kind::ErrorReporting:
        return context.ErrorReportingActive();
    case Kind::TranslationMode:
        return context.TranslationModeOn();
    case Kind::OnlineInvoice:
        return context.OnlineInvoiceActive();
    case Kind::ZizOrEmail:
        return context.ZizOrEmailEnabled();
    case Kind::CentralSite:
        return context.OwnSiteIsCentral();
    case Kind::SessionBrand:
        return context.SessionBrandChosen();
    case Kind::UniqueQrSuppliers:
        return context.UniqueIdentifierQrSuppliers();
    case Kind::BelowShown:
        // The item terms go through refs instead of the context, since their answer depends on the
        // state of other menu items.
        return needRefs().BelowShown();
    case Kind::ItemShown:
        return needRefs().ItemShown(m_name);
    case Kind::ItemEnabled:
        return needRefs().ItemEnabled(m_name);
    case Kind::Check:
        // The parser accepts any non-blank check name, so the context is the first to see whether
        // it knows the name.
        return context.Check(m_name);
    }
    return false;
}
