/*
 * Turns Oracle-dialect SQL into text SQLite can run, and throws where it recognises a construct it
 * cannot express. translateOracleSql sends the statement through a fixed order of stages: one
 * CONNECT BY shape is replaced in the raw text, the text is cut into tokens, words and parameters
 * are exchanged in that flat list, and the list is nested by parentheses into a tree. The tree is
 * rewritten from the innermost level outwards, || first, then arithmetic, then (+) joins and
 * ROWNUM limits, and is flattened back to text. The stages edit their lists in place, so indexes
 * taken before an insertion or removal have to be corrected or looked up again.
 */
#include "sqlcompat.h"

#include "servererror.h"

#include <QHash>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QSet>

#include <functional>

namespace qiro::server {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isWordChar(QChar c)
{
    // $ and # can continue a name but not start one. The tokenizer also uses this test for the
    // first character after a colon, which is why :1 is a parameter although no word may begin
    // with a digit.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#';
}

// Refusals of a known construct carry code -20901, while malformed text (unbalanced parentheses,
// an unterminated literal) is reported as a plain DatabaseError with -20900. Callers rely on this
// never returning: after the call they use indexes that would be -1 otherwise.
[[noreturn]] void unsupported(const QString &construct, const QString &why)
{
    throw UnsupportedSqlError(QStringLiteral("Unsupported SQL construct %1: %2").arg(construct, why), -20901);
}

// A parenthesised group is one node holding its inner nodes, so that every rewrite
// works on one nesting level at a time.
struct Node
{
    // Holds nothing of use when group is true, so code that reads tok tests group first, as the
    // helpers below do.
    SqlToken tok;
    bool group = false;
    QList<Node> kids;

    bool isSpace() const { return !group && (tok.kind == SqlToken::Space || tok.kind == SqlToken::Comment); }
    bool isWord(const char *w) const
    {
        // Only unquoted words match, in either case: a column written as "ORDER" is a QuotedName
        // and is not taken for the start of a clause.
        return !group && tok.kind == SqlToken::Word &&
               tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const
    {
        return !group && tok.kind == SqlToken::Symbol && tok.text == QLatin1String(s);
    }
};

using Nodes = QList<Node>;

// The text is written out as it stands, so one node may carry several words, such as "LEFT JOIN "
// or a whole LIMIT clause. Such a node no longer matches isWord for the words in it; where a later
// pass has to find a keyword, that keyword needs a node of its own.
Node makeToken(SqlToken::Kind kind, const QString &text)
{
    return Node{SqlToken{kind, text}, false, {}};
}
Node space()
{
    return makeToken(SqlToken::Space, QStringLiteral(" "));
}

// Nests the flat list by recursion. All calls share pos, so when an inner call returns at its ")"
// the outer one goes on right behind it. inGroup tells whether a ")" is expected: one at the top
// level is an error, and so is the end of the tokens inside a group.
Nodes buildTree(const QList<SqlToken> &tokens, qsizetype &pos, bool inGroup)
{
    Nodes out;
    while (pos < tokens.size()) {
        const SqlToken &t = tokens[pos++];
        if (t.kind == SqlToken::Symbol && t.text == QLatin1String("(")) {
            Node g;
            g.group = true;
            g.kids = buildTree(tokens, pos, true);
            out.append(g);
        } else if (t.kind == SqlToken::Symbol && t.text == QLatin1String(")")) {
            if (!inGroup)
                throw DatabaseError(QStringLiteral("SQL syntax error: unbalanced \")\""), -20900);
            return out;
        } else {
            out.append(Node{t, false, {}});
        }
    }
    if (inGroup)
        throw DatabaseError(QStringLiteral("SQL syntax error: missing \")\""), -20900);
    return out;
}

// The reverse of buildTree: parentheses are put back around groups, everything else is copied
// unchanged. Nothing is added between neighbours, so a rewrite that places two words side by side
// has to insert a space node itself, while a name followed by a group comes out as a call.
void flatten(const Nodes &nodes, QString &out)
{
    for (const Node &n : nodes) {
        if (n.group) {
            out += u'(';
            flatten(n.kids, out);
            out += u')';
        } else {
            out += n.tok.text;
        }
    }
}

// With deep false only this nesting level is searched. That is what the ROWNUM checks want when
// they ask whether a block has a limit of its own, because a ROWNUM in a subquery belongs to the
// subquery's block.
bool containsWord(const Nodes &nodes, const char *w, bool deep)
{
    for (const Node &n : nodes) {
        if (n.isWord(w))
            return true;
        if (deep && n.group && containsWord(n.kids, w, true))
            return true;
    }
    return false;
}

// A mark is a group holding a single + and otherwise only blanks or comments: "(+)" and "( + )"
// are marks, "(+1)" is not, since the number counts as other.
bool isOuterJoinMark(const Node &n)
{
    if (!n.group)
        return false;
    int plus = 0, other = 0;
    for (const Node &k : n.kids) {
        if (k.isSpace())
            continue;
        (k.isSymbol("+") ? plus : other)++;
    }
    return plus == 1 && other == 0;
}

bool containsOuterJoinMark(const Nodes &nodes, bool deep)
{
    for (const Node &n : nodes) {
        if (isOuterJoinMark(n))
            return true;
        if (deep && n.group && containsOuterJoinMark(n.kids, true))
            return true;
    }
    return false;
}

// Gives -1 when nothing but blanks and comments lie before i. Its counterpart nextSignificant
// gives nodes.size() instead, so the two results need different tests before they are used as an
// index.
qsizetype prevSignificant(const Nodes &nodes, qsizetype i)
{
    for (--i; i >= 0; --i)
        if (!nodes[i].isSpace())
            return i;
    return -1;
}

qsizetype nextSignificant(const Nodes &nodes, qsizetype i)
{
    for (++i; i < nodes.size(); ++i)
        if (!nodes[i].isSpace())
            return i;
    return nodes.size();
}

bool isArithmetic(const Node &n)
{
    return n.isSymbol("+") || n.isSymbol("-") || n.isSymbol("*") || n.isSymbol("/");
}

// ---- token-level rewrites ------------------------------------------------------

void rewriteTokens(QList<SqlToken> &tokens, QStringList &params, const ColumnInScope &isColumnOf)
{
    // Collected before the loop below renames and removes tokens, so that isColumnOf can judge a
    // name against the words of the whole statement. Without a callback the set stays empty and no
    // name is held to be a column on that ground.
    QSet<QString> words;
    if (isColumnOf)
        for (const SqlToken &t : tokens)
            if (t.kind == SqlToken::Word)
                words.insert(t.text.toUpper());
    // Numbers start at 1, so 0 can stand for a name not met yet. Names are compared in upper case
    // and a repeated one keeps its number: ":a, :b, :A" becomes "?1, ?2, ?1" with params [A, B].
    QHash<QString, int> paramIndex;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // A reference into the list that is being shortened: the branches that remove tokens write
        // to t first, if at all, and go to the next round right after the removal.
        SqlToken &t = tokens[i];
        // Gives tokens.size() when nothing follows, and the same again when asked from there, so
        // lookups can be chained and tested once before use.
        auto nextSig = [&](qsizetype from) {
            for (qsizetype j = from + 1; j < tokens.size(); ++j)
                if (tokens[j].kind != SqlToken::Space && tokens[j].kind != SqlToken::Comment)
                    return j;
            return tokens.size();
        };
        if (t.kind == SqlToken::String && t.text == QLatin1String("''")) {
            // An empty text is null in the Oracle dialect.
            t = SqlToken{SqlToken::Word, QStringLiteral("NULL")};
        } else if (t.kind == SqlToken::Param) {
            const QString name = t.text.toUpper();
            int idx = paramIndex.value(name, 0);
            if (!idx) {
                params.append(name);
                idx = int(params.size());
                paramIndex.insert(name, idx);
            }
            t = SqlToken{SqlToken::Symbol, QStringLiteral("?%1").arg(idx)};
        } else if (t.kind == SqlToken::Symbol && t.text == QLatin1String("^=")) {
            t.text = QStringLiteral("<>");
        } else if (t.kind == SqlToken::Word && nextSig(i) < tokens.size() &&
                   tokens[nextSig(i)].kind == SqlToken::Symbol && tokens[nextSig(i)].text == QLatin1String("=>")) {
            // A named argument of a function call (name => value) goes by position: the
            // calls name their arguments in the order of the function's parameters.
            tokens[nextSig(i)] = SqlToken{SqlToken::Space, QStringLiteral(" ")};
            // The name and its arrow are blanked rather than removed, so i stays right. As this
            // branch comes before the general one for words, an argument that happens to be named
            // like a function is not turned into a call.
            t = SqlToken{SqlToken::Space, QStringLiteral(" ")};
        } else if (t.kind == SqlToken::Word) {
            const QString up = t.text.toUpper();
            const qsizetype n = nextSig(i);
            const bool callFollows = n < tokens.size() && tokens[n].text == QLatin1String("(");
            // A word after "alias." is a column of that table (cus.def_currency), never a
            // function called without parentheses.
            qsizetype p = i - 1;
            while (p >= 0 && (tokens[p].kind == SqlToken::Space || tokens[p].kind == SqlToken::Comment))
                --p;
            const bool qualified = p >= 0 && tokens[p].kind == SqlToken::Symbol && tokens[p].text == QLatin1String(".");
            if ((up == QLatin1String("DATE") || up == QLatin1String("TIMESTAMP")) && n < tokens.size() &&
                tokens[n].kind == SqlToken::String) {
                // A date literal is its text, the form dates are kept in.
                tokens.remove(i, n - i);
                // The literal now stands at i; stepping back lets the next round visit it, so that
                // an empty text after DATE still becomes NULL. DATE '2024-01-31' ends up as
                // '2024-01-31'.
                --i;
                continue;
            }
            if (n < tokens.size() && tokens[n].kind == SqlToken::Symbol && tokens[n].text == QLatin1String("@")) {
                // function@dblink(...): the server registers the linked database's
                // function as function__dblink.
                const qsizetype link = nextSig(n);
                if (link < tokens.size() && tokens[link].kind == SqlToken::Word) {
                    const qsizetype call = nextSig(link);
                    if (call < tokens.size() && tokens[call].text == QLatin1String("(")) {
                        // Rate@hq(7) becomes RATE__HQ(7). The removed range covers the @, the link
                        // name and any blanks between, and the next round starts behind the joined
                        // name. Without a parenthesis after the link name nothing is joined.
                        t.text = up + QStringLiteral("__") + tokens[link].text.toUpper();
                        tokens.remove(i + 1, link - i);
                        continue;
                    }
                }
            }
            if (up == QLatin1String("MINUS")) {
                // isSetOperator knows only EXCEPT, so this has to happen before the tree is split
                // into query blocks; a MINUS left standing would merge two blocks into one.
                t.text = QStringLiteral("EXCEPT");
            } else if (up == QLatin1String("TRUNCATE") && n < tokens.size() && tokens[n].kind == SqlToken::Word &&
                       tokens[n].text.toUpper() == QLatin1String("TABLE")) {
                // SQLite empties a table with a DELETE without a condition.
                t.text = QStringLiteral("DELETE");
                tokens[n].text = QStringLiteral("FROM");
            } else if ((up == QLatin1String("SYSDATE") || up == QLatin1String("SYSTIMESTAMP")) &&
                       !callFollows) {
                // The parentheses go into the word's own text instead of becoming tokens, so for
                // the later passes the call is a single operand: in SYSDATE - 1 the operand before
                // the minus is one node.
                t.text = QStringLiteral("SYSDATE()");
            } else if (up == QLatin1String("GETSYSGUID") && !callFollows) {
                t.text = QStringLiteral("GETSYSGUID()");
            } else if ((up == QLatin1String("GET_AKTUSR_ID") || up == QLatin1String("SELF_SITE") ||
                        up == QLatin1String("DEF_CURRENCY") || up == QLatin1String("DEF_LANGUAGE") ||
                        up == QLatin1String("GET_DEFAULT_BRAND_ID") || up == QLatin1String("SELF_SITECODE") ||
                        up == QLatin1String("GET_UGYI_ID") || up == QLatin1String("DEF_LOCALITY")) &&
                       !callFollows && !qualified && !(isColumnOf && isColumnOf(up, words))) {
                // Functions without arguments (the session user's id, the own site and
                // its code, the own currency, the default make, the accounting user
                // and country), called without parentheses.
                t.text = up + QStringLiteral("()");
            } else if (up == QLatin1String("CONNECT") && n < tokens.size() &&
                       tokens[n].text.compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0) {
                // The one tree shape that can be run was replaced before the text was cut into
                // tokens, so a CONNECT BY that gets here has another shape.
                unsupported(QStringLiteral("CONNECT BY"),
                            QStringLiteral("hierarchical queries cannot be run"));
            } else if (up == QLatin1String("PRIOR") && !callFollows) {
                unsupported(QStringLiteral("PRIOR"), QStringLiteral("hierarchical queries cannot be run"));
            } else if (n < tokens.size() && tokens[n].text == QLatin1String(".")) {
                // seq.NEXTVAL / seq.CURRVAL, optionally with an owner in front.
                const qsizetype m = nextSig(n);
                if (m < tokens.size() && tokens[m].kind == SqlToken::Word) {
                    const QString attr = tokens[m].text.toUpper();
                    // package.function(...): the server registers it as package__function.
                    const qsizetype after = nextSig(m);
                    const qsizetype inside = after < tokens.size() ? nextSig(after) : tokens.size();
                    // "t.col(+)" looks like package.function( up to the parenthesis. The + just
                    // inside tells it is a column with an outer-join mark, which has to keep its
                    // dot because rewriteOuterJoins reads the table name in front of it.
                    const bool outerJoin = inside < tokens.size() && tokens[inside].text == QLatin1String("+");
                    if (after < tokens.size() && tokens[after].text == QLatin1String("(") && !outerJoin &&
                        attr != QLatin1String("NEXTVAL") && attr != QLatin1String("CURRVAL")) {
                        t.text = up + QStringLiteral("__") + attr;
                        tokens.remove(i + 1, m - i);
                        continue;
                    }
                    if (attr == QLatin1String("NEXTVAL") || attr == QLatin1String("CURRVAL")) {
                        const QString fn = attr == QLatin1String("NEXTVAL") ? QStringLiteral("qiro_nextval")
                                                                            : QStringLiteral("qiro_currval");
                        // Order_seq.NEXTVAL becomes qiro_nextval('ORDER_SEQ'), again as the text
                        // of one word. The sequence name is passed in upper case, so the spelling
                        // in the statement makes no difference.
                        t.text = QStringLiteral("%1('%2')").arg(fn, up);
                        tokens.remove(i + 1, m - i);
                        continue;
                    }
                    // owner.seq.NEXTVAL: drop the owner, the sequence name is what counts
                    const qsizetype k = nextSig(m);
                    const qsizetype l = k < tokens.size() && tokens[k].text == QLatin1String(".")
                                            ? nextSig(k)
                                            : tokens.size();
                    if (l < tokens.size() && tokens[l].kind == SqlToken::Word &&
                        (tokens[l].text.toUpper() == QLatin1String("NEXTVAL") ||
                         tokens[l].text.toUpper() == QLatin1String("CURRVAL"))) {
                        // Removes the owner and its dot and steps back, so the next round starts
                        // at the sequence name and takes the branch above: app.s.NEXTVAL is first
                        // cut to s.NEXTVAL and then becomes qiro_nextval('S').
                        tokens.remove(i, n - i + 1);
                        --i;
                        continue;
                    }
                }
            }
        }
    }
}

// ---- operands --------------------------------------------------------------------

// Words that cannot end an operand: an operator after them is a sign, a group after
// them is not a call.
bool isKeyword(const Node &n)
{
    // END is left out because it does end an operand, a CASE expression, and NULL because it is an
    // operand itself. A word missing here is taken for a name: a sign after it would be read as a
    // binary operator and a group after it as the arguments of a call.
    static const QSet<QString> words{
        QStringLiteral("SELECT"),    QStringLiteral("FROM"),   QStringLiteral("WHERE"),
        QStringLiteral("AND"),       QStringLiteral("OR"),     QStringLiteral("NOT"),
        QStringLiteral("IN"),        QStringLiteral("IS"),     QStringLiteral("LIKE"),
        QStringLiteral("BETWEEN"),   QStringLiteral("WHEN"),   QStringLiteral("THEN"),
        QStringLiteral("ELSE"),      QStringLiteral("CASE"),   QStringLiteral("ON"),
        QStringLiteral("BY"),        QStringLiteral("AS"),     QStringLiteral("SET"),
        QStringLiteral("VALUES"),    QStringLiteral("HAVING"), QStringLiteral("DISTINCT"),
        QStringLiteral("UNIQUE"),    QStringLiteral("ALL"),    QStringLiteral("ANY"),
        QStringLiteral("SOME"),      QStringLiteral("EXISTS"), QStringLiteral("UNION"),
        QStringLiteral("INTERSECT"), QStringLiteral("EXCEPT"), QStringLiteral("MINUS"),
        QStringLiteral("LIMIT"),     QStringLiteral("ESCAPE"), QStringLiteral("RETURNING"),
        QStringLiteral("INTO"),      QStringLiteral("USING"),  QStringLiteral("PRIOR"),
        QStringLiteral("INTERVAL"),  QStringLiteral("JOIN"),   QStringLiteral("WITH"),
        QStringLiteral("ORDER"),     QStringLiteral("GROUP"),  QStringLiteral("UPDATE"),
        QStringLiteral("DELETE"),    QStringLiteral("INSERT")};
    return !n.group && n.tok.kind == SqlToken::Word && words.contains(n.tok.text.toUpper());
}

// ---- || with Oracle's null handling ----------------------------------------------

// Start index of the operand that ends at index `end` (inclusive), or -1.
qsizetype operandStart(const Nodes &nodes, qsizetype end)
{
    const Node &n = nodes[end];
    if (n.group) {
        const qsizetype p = prevSignificant(nodes, end);
        // Upper(a) starts at the name, not at the parenthesis, even with blanks between. After a
        // keyword, as in "IN (1, 2)", the group is an operand by itself.
        if (p >= 0 && !nodes[p].group && nodes[p].tok.kind == SqlToken::Word && !isKeyword(nodes[p]))
            return p; // function call
        return end;
    }
    switch (n.tok.kind) {
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Param:
        return end;
    case SqlToken::Symbol:
        // Parameters have become symbols of the form ?N by the time the tree exists, so these
        // count as operands; any other symbol cannot end one.
        return n.tok.text.startsWith(u'?') ? end : -1;
    case SqlToken::Word:
    case SqlToken::QuotedName: {
        if (isKeyword(n))
            return -1;
        if (n.isWord("END")) {
            // Walks back counting END up and CASE down, so a CASE nested inside is passed over and
            // the index returned is that of the CASE belonging to the last END. With no matching
            // CASE on this level the operand has no start.
            int depth = 0;
            for (qsizetype i = end; i >= 0; --i) {
                if (nodes[i].isWord("END"))
                    ++depth;
                else if (nodes[i].isWord("CASE") && --depth == 0)
                    return i;
            }
            return -1;
        }
        // Goes back over dots to the first part of a qualified name: for a.b.c ending at c the
        // start is a. A dot with nothing before it makes the operand invalid.
        qsizetype start = end;
        for (;;) {
            const qsizetype dot = prevSignificant(nodes, start);
            if (dot < 0 || !nodes[dot].isSymbol("."))
                break;
            const qsizetype owner = prevSignificant(nodes, dot);
            if (owner < 0)
                return -1;
            start = owner;
        }
        return start;
    }
    default:
        return -1;
    }
}

// End index (inclusive) of the operand that starts at index `start`, or -1.
qsizetype operandEnd(const Nodes &nodes, qsizetype start)
{
    if (start >= nodes.size())
        return -1;
    // The forward counterpart of operandStart and bound to agree with it on what an operand is.
    // Signs are not included here; factorEnd adds them for arithmetic.
    const Node &n = nodes[start];
    if (n.group)
        return start;
    if (n.isWord("CASE")) {
        int depth = 0;
        for (qsizetype i = start; i < nodes.size(); ++i) {
            if (nodes[i].isWord("CASE"))
                ++depth;
            else if (nodes[i].isWord("END") && --depth == 0)
                return i;
        }
        return -1;
    }
    switch (n.tok.kind) {
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Param:
        return start;
    case SqlToken::Symbol:
        return n.tok.text.startsWith(u'?') ? start : -1;
    case SqlToken::Word:
    case SqlToken::QuotedName: {
        if (isKeyword(n))
            return -1;
        qsizetype end = start;
        for (;;) {
            const qsizetype next = nextSignificant(nodes, end);
            // Only a name without a dot is taken as a call, since package.function( was joined
            // into one word earlier. A group after t.col is left to the caller, which is how
            // factorEnd gets to see a (+) mark.
            if (next < nodes.size() && nodes[next].group && n.tok.kind == SqlToken::Word && end == start)
                return next; // function call
            if (next >= nodes.size() || !nodes[next].isSymbol("."))
                return end;
            const qsizetype member = nextSignificant(nodes, next);
            if (member >= nodes.size())
                return -1;
            end = member;
        }
    }
    default:
        return -1;
    }
}

// Gathers a whole chain into one call, so a || b || c becomes qiro_concat(a,b,c) and not two
// nested calls. Blanks and comments between the operands are dropped. The operator is not left to
// SQLite because there one NULL operand makes the whole result NULL.
void rewriteConcat(Nodes &nodes)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (!nodes[i].isSymbol("||"))
            continue;
        const qsizetype leftEnd = prevSignificant(nodes, i);
        const qsizetype first = leftEnd < 0 ? -1 : operandStart(nodes, leftEnd);
        if (first < 0)
            unsupported(QStringLiteral("'||'"), QStringLiteral("its left operand cannot be delimited"));
        Nodes args;
        // The operand read last, kept back until it is known what follows: the loop stores it when
        // it meets another ||, and the final one is stored after the loop. This way commas fall
        // only between arguments.
        Nodes current(nodes.begin() + first, nodes.begin() + leftEnd + 1);
        qsizetype pos = i;
        qsizetype last = leftEnd;
        while (pos < nodes.size() && nodes[pos].isSymbol("||")) {
            if (!args.isEmpty())
                args.append(makeToken(SqlToken::Symbol, QStringLiteral(",")));
            args.append(current);
            const qsizetype start = nextSignificant(nodes, pos);
            // A sign is no operand here, so a || -1 is refused while a || (-1) is accepted, the
            // parentheses making it one group.
            const qsizetype end = operandEnd(nodes, start);
            if (end < 0)
                unsupported(QStringLiteral("'||'"), QStringLiteral("its right operand cannot be delimited"));
            current = Nodes(nodes.begin() + start, nodes.begin() + end + 1);
            last = end;
            pos = nextSignificant(nodes, end);
        }
        args.append(makeToken(SqlToken::Symbol, QStringLiteral(",")));
        args.append(current);
        // Oracle ranks || with + and -, SQLite above * and /: refuse mixing without parentheses.
        const qsizetype before = prevSignificant(nodes, first);
        const qsizetype after = nextSignificant(nodes, last);
        if ((before >= 0 && isArithmetic(nodes[before])) ||
            (after < nodes.size() && isArithmetic(nodes[after])))
            unsupported(QStringLiteral("'||'"),
                        QStringLiteral("mixed with arithmetic operators without parentheses"));
        Node call;
        call.group = true;
        call.kids = args;
        // The group is inserted first and the name then at the same index, which leaves name,
        // group in that order. The scan goes on from the group at first + 1, so the new call is
        // not gone through again.
        nodes.remove(first, last - first + 1);
        nodes.insert(first, call);
        nodes.insert(first, makeToken(SqlToken::Word, QStringLiteral("qiro_concat")));
        i = first + 1;
    }
}

// ---- arithmetic with Oracle's types ---------------------------------------------
// + - * / become qiro_add/sub/mul/div, which know dates ("date + days", "date - date"),
// divide exactly, refuse division by zero and texts that are no numbers: SQLite's own
// operators would give a number for a date and 3 for 7/2 without a word.

bool isArithmeticSymbol(const Node &n)
{
    return isArithmetic(n);
}

// Tells a binary operator from a sign or a star: it is binary only if an operand ends right before
// it. In "x = -1" the node before the minus is a symbol, in "select *" it is a keyword and in
// "(-1)" there is none, so these are left alone.
bool endsOperand(const Nodes &nodes, qsizetype i)
{
    if (i < 0)
        return false;
    const Node &n = nodes[i];
    if (n.group)
        return true;
    switch (n.tok.kind) {
    case SqlToken::String:
    case SqlToken::Number:
    case SqlToken::Param:
    case SqlToken::QuotedName:
        return true;
    case SqlToken::Symbol:
        return n.tok.text.startsWith(u'?');
    case SqlToken::Word:
        return !isKeyword(n);
    default:
        return false;
    }
}

Node argumentGroup(const Nodes &a, const Nodes &b)
{
    Node g;
    g.group = true;
    g.kids = a;
    g.kids.append(makeToken(SqlToken::Symbol, QStringLiteral(",")));
    g.kids.append(b);
    return g;
}

Nodes callNodes(const QString &fn, const Nodes &a, const Nodes &b)
{
    return Nodes{makeToken(SqlToken::Word, fn), argumentGroup(a, b)};
}

// A factor from `start`: signs, then one operand. Gives its last index or -1.
qsizetype factorEnd(const Nodes &nodes, qsizetype start)
{
    // Leading signs stay in front of the operand as they were written, so a * -b becomes
    // qiro_mul(a,-b): the sign is still applied by SQLite, only the binary operator becomes a
    // call.
    qsizetype i = start;
    while (i < nodes.size() && (nodes[i].isSymbol("+") || nodes[i].isSymbol("-")))
        i = nextSignificant(nodes, i);
    if (i >= nodes.size())
        return -1;
    qsizetype end = operandEnd(nodes, i);
    if (end < 0)
        return -1;
    // An outer-join mark stays with its column.
    const qsizetype mark = nextSignificant(nodes, end);
    if (mark < nodes.size() && isOuterJoinMark(nodes[mark]))
        end = mark;
    return end;
}

// A term from `start`: factors joined by * and /. `out` gets its rewritten nodes.
qsizetype termEnd(const Nodes &nodes, qsizetype start, Nodes &out)
{
    // Reads nodes without changing them; the returned index refers to the old nodes while out is
    // built apart. Each further factor wraps what is there already, which keeps the grouping from
    // left to right: a * b / c gives qiro_div(qiro_mul(a,b),c).
    qsizetype end = factorEnd(nodes, start);
    if (end < 0)
        return -1;
    out = Nodes(nodes.begin() + start, nodes.begin() + end + 1);
    for (;;) {
        const qsizetype op = nextSignificant(nodes, end);
        if (op >= nodes.size() || !(nodes[op].isSymbol("*") || nodes[op].isSymbol("/")))
            return end;
        const qsizetype next = nextSignificant(nodes, op);
        const qsizetype nextEnd = next < nodes.size() ? factorEnd(nodes, next) : -1;
        if (nextEnd < 0)
            unsupported(QStringLiteral("'%1'").arg(nodes[op].tok.text),
                        QStringLiteral("its operand cannot be delimited"));
        out = callNodes(nodes[op].isSymbol("*") ? QStringLiteral("qiro_mul") : QStringLiteral("qiro_div"),
                        out, Nodes(nodes.begin() + next, nodes.begin() + nextEnd + 1));
        end = nextEnd;
    }
}

// Replaces a whole sum at once, starting from its leftmost binary operator, with * and / bound
// tighter by termEnd. For a + b * 2 - c the terms are a, qiro_mul(b,2) and c, giving
// qiro_sub(qiro_add(a,qiro_mul(b,2)),c).
void rewriteArithmetic(Nodes &nodes)
{
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (!isArithmeticSymbol(nodes[i]) || !endsOperand(nodes, prevSignificant(nodes, i)))
            continue; // a sign, or * in "count(*)" and "t.*"
        // Back to the start of the expression's first term.
        qsizetype start = operandStart(nodes, prevSignificant(nodes, i));
        if (start < 0)
            unsupported(QStringLiteral("'%1'").arg(nodes[i].tok.text),
                        QStringLiteral("its left operand cannot be delimited"));
        for (;;) {
            const qsizetype before = prevSignificant(nodes, start);
            // A sign with no operand before it belongs to the first factor, so -a * b starts at
            // the minus and gives qiro_mul(-a,b). Several signs in a row are taken one per round.
            if (before >= 0 && (nodes[before].isSymbol("+") || nodes[before].isSymbol("-")) &&
                !endsOperand(nodes, prevSignificant(nodes, before))) {
                start = before; // a sign of the first factor
                continue;
            }
            break;
        }
        Nodes expr;
        qsizetype end = termEnd(nodes, start, expr);
        if (end < 0)
            unsupported(QStringLiteral("'%1'").arg(nodes[i].tok.text),
                        QStringLiteral("its operand cannot be delimited"));
        for (;;) {
            const qsizetype op = nextSignificant(nodes, end);
            if (op >= nodes.size() || !(nodes[op].isSymbol("+") || nodes[op].isSymbol("-")))
                break;
            const qsizetype next = nextSignificant(nodes, op);
            Nodes term;
            const qsizetype nextEnd = next < nodes.size() ? termEnd(nodes, next, term) : -1;
            if (nextEnd < 0)
                unsupported(QStringLiteral("'%1'").arg(nodes[op].tok.text),
                            QStringLiteral("its right operand cannot be delimited"));
            expr =
                callNodes(nodes[op].isSymbol("+") ? QStringLiteral("qiro_add") : QStringLiteral("qiro_sub"),
                          expr, term);
            end = nextEnd;
        }
        nodes.remove(start, end - start + 1);
        for (qsizetype k = 0; k < expr.size(); ++k)
            nodes.insert(start + k, expr[k]);
        // The last node of the replacement; the loop goes on behind it and does not enter the new
        // call.
        i = start + expr.size() - 1;
    }
}

// ---- query blocks: ROWNUM limits and (+) outer joins ----------------------------

struct Block
{
    // Positions on one nesting level, -1 for a clause that is absent; whereEnd and end are
    // exclusive. They hold only until the nodes change, so rewriteLevel runs findBlock again after
    // the outer joins. grouped is set by HAVING as well as by GROUP.
    qsizetype select = -1, from = -1, where = -1, whereEnd = -1, end = -1;
    bool grouped = false, ordered = false, distinct = false;
};

bool isClauseEnd(const Nodes &nodes, qsizetype i)
{
    const Node &n = nodes[i];
    // Set operators need no entry, because findBlock is given bounds that already stop at them.
    return n.isWord("GROUP") || n.isWord("HAVING") || n.isWord("ORDER") || n.isWord("FOR") ||
           n.isWord("START") || n.isWord("WINDOW");
}

// Splits [begin, end) at top-level AND; BETWEEN keeps its own AND.
QList<Nodes> splitConjuncts(const Nodes &nodes, qsizetype begin, qsizetype end, bool &hasOr)
{
    // "a between 1 and 5 and b = 2" gives two parts, the first AND being used up by BETWEEN. An OR
    // in parentheses is hidden inside a group and does no harm; one on this level makes the split
    // meaningless, which is reported through hasOr so that each caller can name its own construct
    // in the refusal.
    QList<Nodes> out;
    Nodes cur;
    bool pendingBetween = false;
    hasOr = false;
    for (qsizetype i = begin; i < end; ++i) {
        const Node &n = nodes[i];
        if (n.isWord("OR"))
            hasOr = true;
        if (n.isWord("BETWEEN"))
            pendingBetween = true;
        if (n.isWord("AND")) {
            if (pendingBetween) {
                pendingBetween = false;
            } else {
                out.append(cur);
                cur.clear();
                continue;
            }
        }
        cur.append(n);
    }
    out.append(cur);
    return out;
}

// Puts each condition in parentheses of its own, so it stays whole whatever operators it holds: (a
// = 1) AND (b = 2).
Nodes joinConjuncts(const QList<Nodes> &parts)
{
    Nodes out;
    for (const Nodes &p : parts) {
        if (!out.isEmpty()) {
            out.append(space());
            out.append(makeToken(SqlToken::Word, QStringLiteral("AND")));
            out.append(space());
        }
        Node g;
        g.group = true;
        g.kids = p;
        out.append(g);
    }
    return out;
}

QList<Node> significant(const Nodes &nodes)
{
    QList<Node> out;
    for (const Node &n : nodes)
        if (!n.isSpace())
            out.append(n);
    return out;
}

const QSet<QString> &aggregateNames()
{
    static const QSet<QString> names{
        QStringLiteral("COUNT"),  QStringLiteral("SUM"),      QStringLiteral("AVG"),
        QStringLiteral("MIN"),    QStringLiteral("MAX"),      QStringLiteral("LISTAGG"),
        QStringLiteral("STDDEV"), QStringLiteral("VARIANCE"), QStringLiteral("GROUP_CONCAT")};
    return names;
}

// The ROWNUM condition of a block's WHERE becomes a LIMIT.
void rewriteRownum(Nodes &nodes, Block &b)
{
    // Catches ROWNUM in the select list or after the WHERE, which a LIMIT cannot express. Without
    // a WHERE both borders are -1, so no position is skipped.
    auto rownumOutsideWhere = [&] {
        for (qsizetype i = b.select; i < b.end; ++i) {
            if (i >= b.where && i < b.whereEnd)
                continue;
            if (nodes[i].isWord("ROWNUM"))
                return true;
        }
        return false;
    };
    const bool inWhere =
        b.where >= 0 &&
        containsWord(Nodes(nodes.begin() + b.where, nodes.begin() + b.whereEnd), "ROWNUM", false);
    if (rownumOutsideWhere())
        unsupported(QStringLiteral("ROWNUM"),
                    QStringLiteral("only a limit in the WHERE clause can be translated"));
    if (!inWhere)
        return;
    bool hasOr = false;
    QList<Nodes> parts = splitConjuncts(nodes, b.where + 1, b.whereEnd, hasOr);
    if (hasOr)
        unsupported(QStringLiteral("ROWNUM"), QStringLiteral("combined with OR"));
    // Oracle counts ROWNUM before it sorts or groups, whereas SQLite applies LIMIT afterwards, so
    // the same block would give other rows. With the sorted query as a subquery and ROWNUM outside
    // it, both cut the sorted rows.
    if (b.grouped || b.ordered)
        unsupported(QStringLiteral("ROWNUM"),
                    QStringLiteral("in a query block with ORDER BY or GROUP BY (wrap it in a subquery)"));
    // The same difference in order: count(*) with ROWNUM <= 5 gives at most 5 in Oracle, but a
    // LIMIT would let the full count through, as it only limits the single result row. Just the
    // words between SELECT and FROM on this level are checked.
    for (qsizetype i = b.select + 1; i < b.from && i < nodes.size(); ++i)
        if (!nodes[i].group && nodes[i].tok.kind == SqlToken::Word &&
            aggregateNames().contains(nodes[i].tok.text.toUpper()))
            unsupported(QStringLiteral("ROWNUM"),
                        QStringLiteral("in a query block with aggregate functions"));
    QString limit;
    QList<Nodes> rest;
    for (const Nodes &p : parts) {
        if (!containsWord(p, "ROWNUM", true)) {
            rest.append(p);
            continue;
        }
        const QList<Node> s = significant(p);
        // The condition has to be exactly ROWNUM, an operator and a value. A computed limit such
        // as 5 + 1 is a call of two nodes by now and fails the count; a second ROWNUM condition
        // fails because the limit is taken.
        if (s.size() != 3 || !limit.isEmpty())
            unsupported(QStringLiteral("ROWNUM"),
                        QStringLiteral("only ROWNUM <, <= or = a number can be translated"));
        QString op, value;
        auto isValue = [](const Node &n) {
            return !n.group && (n.tok.kind == SqlToken::Number || n.tok.text.startsWith(u'?'));
        };
        if (s[0].isWord("ROWNUM") && isValue(s[2])) {
            op = s[1].tok.text;
            value = s[2].tok.text;
        } else if (s[2].isWord("ROWNUM") && isValue(s[0])) {
            static const QHash<QString, QString> mirror{{QStringLiteral(">"), QStringLiteral("<")},
                                                        {QStringLiteral(">="), QStringLiteral("<=")},
                                                        {QStringLiteral("="), QStringLiteral("=")}};
            // With the value in front the comparison is turned round: 10 >= ROWNUM means ROWNUM <=
            // 10. An operator missing from the map, as in 5 < ROWNUM, gives an empty text and is
            // refused by the check below.
            op = mirror.value(s[1].tok.text);
            value = s[0].tok.text;
        }
        if (op != QLatin1String("<") && op != QLatin1String("<=") && op != QLatin1String("="))
            unsupported(QStringLiteral("ROWNUM"),
                        QStringLiteral("only ROWNUM <, <= or = a number can be translated"));
        // The value may be a parameter, unknown until the statement runs, so the operator goes
        // along as text and the function works out the limit then: ROWNUM < 10 becomes LIMIT
        // qiro_rownum_limit(10, '<').
        limit = QStringLiteral("qiro_rownum_limit(%1, '%2')").arg(value, op);
    }
    Nodes tail;
    tail.append(space());
    tail.append(makeToken(SqlToken::Word, QStringLiteral("LIMIT ") + limit));
    tail.append(space());
    // The limit goes in at the end of the block before the WHERE is replaced; the other way round
    // b.end would have moved, while b.where and b.whereEnd lie in front of this insertion and stay
    // right.
    nodes.insert(b.end, tail.size(), Node());
    for (qsizetype k = 0; k < tail.size(); ++k)
        nodes[b.end + k] = tail[k];
    // Rebuilt from the conditions without ROWNUM. If the limit was the only condition this stays
    // empty and the WHERE disappears altogether.
    Nodes newWhere;
    if (!rest.isEmpty()) {
        newWhere.append(makeToken(SqlToken::Word, QStringLiteral("WHERE")));
        newWhere.append(space());
        newWhere.append(joinConjuncts(rest));
        newWhere.append(space());
    }
    const qsizetype sizeBefore = nodes.size();
    nodes.remove(b.where, b.whereEnd - b.where);
    for (qsizetype k = 0; k < newWhere.size(); ++k)
        nodes.insert(b.where + k, newWhere[k]);
    if (!b.distinct)
        return;
    // Oracle numbers the rows before DISTINCT removes duplicates: the limited rows are
    // taken first, and DISTINCT applies to them in an outer query.
    const qsizetype blockEnd = b.end + tail.size() + (nodes.size() - sizeBefore);
    const qsizetype distinctAt = nextSignificant(nodes, b.select);
    nodes.remove(distinctAt);
    Node inner;
    inner.group = true;
    // One less than blockEnd because the DISTINCT node has just been removed. "select distinct a
    // from t where rownum <= 3" ends as SELECT DISTINCT * FROM (select a from t LIMIT ...), so it
    // can return fewer than three rows, as in Oracle.
    inner.kids = Nodes(nodes.begin() + b.select, nodes.begin() + blockEnd - 1);
    nodes.remove(b.select, blockEnd - 1 - b.select);
    const Nodes outer{makeToken(SqlToken::Word, QStringLiteral("SELECT DISTINCT * FROM")), space(), inner,
                      space()};
    for (qsizetype k = 0; k < outer.size(); ++k)
        nodes.insert(b.select + k, outer[k]);
}

// The name a FROM item is known by is its last word: "customers c" gives C, "customers" gives
// CUSTOMERS, "(select ...) x" gives X. A subquery without a name gives an empty text, which the
// caller refuses. Quotes are dropped and case is folded, matching how owners of marked columns are
// read.
QString aliasOf(const Nodes &item)
{
    const QList<Node> s = significant(item);
    if (s.isEmpty())
        return {};
    const Node &last = s.last();
    if (last.group)
        return {};
    return last.tok.text.toUpper().remove(u'"');
}

// Collects the names that stand before a dot, at any depth. These need not be tables of the FROM
// clause, so the caller compares them with its aliases.
QSet<QString> qualifiers(const Nodes &nodes)
{
    QSet<QString> out;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (nodes[i].group) {
            out.unite(qualifiers(nodes[i].kids));
            continue;
        }
        if ((nodes[i].tok.kind == SqlToken::Word || nodes[i].tok.kind == SqlToken::QuotedName)) {
            const qsizetype n = nextSignificant(nodes, i);
            if (n < nodes.size() && nodes[n].isSymbol("."))
                out.insert(nodes[i].tok.text.toUpper().remove(u'"'));
        }
    }
    return out;
}

// Oracle's (+) marks become LEFT JOINs: the marked table moves to a LEFT JOIN whose ON
// takes every condition that carries its mark.
void rewriteOuterJoins(Nodes &nodes, Block &b)
{
    if (b.where < 0 ||
        !containsOuterJoinMark(Nodes(nodes.begin() + b.where, nodes.begin() + b.whereEnd), true))
        return;
    const QString construct = QStringLiteral("(+) outer join");
    if (b.from < 0)
        unsupported(construct, QStringLiteral("no FROM clause"));
    bool hasOr = false;
    const QList<Nodes> parts = splitConjuncts(nodes, b.where + 1, b.whereEnd, hasOr);
    if (hasOr)
        unsupported(construct, QStringLiteral("combined with OR"));
    // FROM items
    QList<Nodes> items;
    Nodes cur;
    for (qsizetype i = b.from + 1; i < b.where; ++i) {
        // Only the comma form is split here. Items of an explicit JOIN would come out as one item
        // with a wrong alias, so the mixture is refused.
        if (nodes[i].isWord("JOIN"))
            unsupported(construct, QStringLiteral("mixed with JOIN syntax"));
        if (nodes[i].isSymbol(",")) {
            items.append(cur);
            cur.clear();
        } else {
            cur.append(nodes[i]);
        }
    }
    items.append(cur);
    QStringList aliases;
    for (const Nodes &item : items) {
        const QString a = aliasOf(item);
        if (a.isEmpty())
            unsupported(construct, QStringLiteral("a FROM item without a name"));
        aliases.append(a);
    }
    QHash<QString, QList<Nodes>> onConditions;
    QList<Nodes> rest;
    for (Nodes p : parts) {
        if (!containsOuterJoinMark(p, true)) {
            rest.append(p);
            continue;
        }
        // A mark that is only found deeper down sits inside a call: "a.n = b.y + t.x(+)" has
        // become a.n = qiro_add(b.y,t.x(+)) by this point. It cannot be tied to a plain column of
        // this condition any more.
        if (!containsOuterJoinMark(p, false))
            unsupported(construct, QStringLiteral("a (+) inside an expression"));
        QString marked;
        for (qsizetype i = 0; i < p.size(); ++i) {
            if (!isOuterJoinMark(p[i]))
                continue;
            const qsizetype col = prevSignificant(p, i);
            const qsizetype dot = col < 0 ? -1 : prevSignificant(p, col);
            if (dot < 0 || !p[dot].isSymbol("."))
                unsupported(construct, QStringLiteral("a (+) on a column without its table name"));
            const qsizetype owner = prevSignificant(p, dot);
            const QString a = owner < 0 ? QString() : p[owner].tok.text.toUpper().remove(u'"');
            if (!aliases.contains(a))
                unsupported(construct, QStringLiteral("the table %1 is not in the FROM clause").arg(a));
            // A condition can go into the ON of one LEFT JOIN only, so the marks in it have to
            // agree on the table. Each mark is removed from the copy once read, since SQLite has
            // no such syntax.
            if (!marked.isEmpty() && marked != a)
                unsupported(construct, QStringLiteral("one condition marks two tables"));
            marked = a;
            p.remove(i);
            --i;
        }
        // "from a, b where a.x = b.x(+) and b.k(+) = 5 and a.z = 1" becomes FROM a LEFT JOIN b ON
        // (a.x = b.x) AND (b.k = 5) WHERE (a.z = 1). In the WHERE, b.k = 5 would throw out the
        // rows of a that have no match, since their b columns are null.
        onConditions[marked].append(p);
    }
    // At least one table has to stay unmarked, to stand on the left of the first LEFT JOIN.
    if (onConditions.size() >= aliases.size())
        unsupported(construct, QStringLiteral("every table is marked optional"));
    // Plain tables first, then each optional one after the optional ones its conditions name.
    Nodes from;
    // FROM, and WHERE further down, are nodes of one word because findBlock looks for them again
    // after this rewrite.
    from.append(makeToken(SqlToken::Word, QStringLiteral("FROM")));
    from.append(space());
    QSet<QString> placed;
    bool firstPlain = true;
    for (qsizetype k = 0; k < items.size(); ++k) {
        // Unmarked tables go in front of the first LEFT JOIN, so an ON condition can name any of
        // them; the conditions joining them to each other stay in the WHERE.
        if (onConditions.contains(aliases[k]))
            continue;
        if (!firstPlain)
            from.append(makeToken(SqlToken::Symbol, QStringLiteral(", ")));
        from.append(items[k]);
        from.append(space());
        firstPlain = false;
        placed.insert(aliases[k]);
    }
    QStringList pending;
    for (const QString &a : aliases)
        if (onConditions.contains(a))
            pending.append(a);
    // Each round places the first table whose conditions name only tables already placed, then
    // starts over. If c is marked against b and b against a, b is placed before c whatever their
    // order in the FROM. A round that places none means that the remaining tables wait for each
    // other.
    while (!pending.isEmpty()) {
        bool progressed = false;
        for (qsizetype k = 0; k < pending.size(); ++k) {
            const QString a = pending[k];
            QSet<QString> needs;
            for (const Nodes &c : onConditions[a])
                needs.unite(qualifiers(c));
            needs.remove(a);
            bool ready = true;
            // Names that are no alias of this FROM, such as one from an enclosing query, are no
            // reason to wait.
            for (const QString &n : needs)
                if (aliases.contains(n) && !placed.contains(n))
                    ready = false;
            if (!ready)
                continue;
            from.append(makeToken(SqlToken::Word, QStringLiteral("LEFT JOIN ")));
            from.append(items[aliases.indexOf(a)]);
            from.append(makeToken(SqlToken::Word, QStringLiteral(" ON ")));
            from.append(joinConjuncts(onConditions[a]));
            from.append(space());
            placed.insert(a);
            pending.removeAt(k);
            progressed = true;
            break;
        }
        if (!progressed)
            unsupported(construct, QStringLiteral("circular outer joins"));
    }
    if (!rest.isEmpty()) {
        from.append(makeToken(SqlToken::Word, QStringLiteral("WHERE")));
        from.append(space());
        from.append(joinConjuncts(rest));
        from.append(space());
    }
    // The positions in b are not brought up to date here; the caller has to find the block again
    // before using them.
    nodes.remove(b.from, b.whereEnd - b.from);
    for (qsizetype k = 0; k < from.size(); ++k)
        nodes.insert(b.from + k, from[k]);
}

bool isSetOperator(const Node &n)
{
    return n.isWord("UNION") || n.isWord("INTERSECT") || n.isWord("EXCEPT");
}

// Finds the first SELECT in the range and the first FROM and WHERE after it. Subqueries are groups
// and so are not seen. Without a SELECT, as in an UPDATE or DELETE, select stays -1 and the other
// positions are not filled.
Block findBlock(const Nodes &nodes, qsizetype begin, qsizetype end)
{
    Block b;
    for (qsizetype i = begin; i < end; ++i) {
        if (nodes[i].isWord("SELECT")) {
            b.select = i;
            break;
        }
    }
    if (b.select < 0)
        return b;
    b.end = end;
    const qsizetype afterSelect = nextSignificant(nodes, b.select);
    b.distinct =
        afterSelect < end && (nodes[afterSelect].isWord("DISTINCT") || nodes[afterSelect].isWord("UNIQUE"));
    for (qsizetype i = b.select + 1; i < end; ++i) {
        const Node &n = nodes[i];
        if (n.isWord("FROM") && b.from < 0)
            b.from = i;
        else if (n.isWord("WHERE") && b.where < 0)
            b.where = i;
        if (n.isWord("GROUP") || n.isWord("HAVING"))
            b.grouped = true;
        if (n.isWord("ORDER"))
            b.ordered = true;
    }
    if (b.where >= 0) {
        b.whereEnd = end;
        for (qsizetype i = b.where + 1; i < end; ++i)
            if (isClauseEnd(nodes, i)) {
                b.whereEnd = i;
                break;
            }
    }
    return b;
}

void rewriteLevel(Nodes &nodes)
{
    // Inner levels come first, because the passes below copy whole groups into new calls and
    // conditions, and those groups should be finished by then.
    for (Node &n : nodes)
        if (n.group)
            rewriteLevel(n.kids);
    // Has to run before rewriteArithmetic: it refuses || next to + - * / by looking for those
    // symbols, and they would already be hidden in calls.
    rewriteConcat(nodes);
    rewriteArithmetic(nodes);

    // Query blocks of this level, between set operators; handled from the last one so
    // earlier indexes stay valid.
    QList<qsizetype> bounds{0};
    for (qsizetype i = 0; i < nodes.size(); ++i)
        if (isSetOperator(nodes[i]))
            bounds.append(i);
    bounds.append(nodes.size());
    // The bounds are the start, each set operator and the end, so a single query has exactly two
    // of them.
    const bool compound = bounds.size() > 2;
    for (qsizetype k = bounds.size() - 2; k >= 0; --k) {
        Block b = findBlock(nodes, bounds[k], bounds[k + 1]);
        if (b.select < 0) {
            const Nodes seg(nodes.begin() + bounds[k], nodes.begin() + bounds[k + 1]);
            // A level without a SELECT is not only an UPDATE or DELETE but also any parenthesised
            // condition or argument list: (ROWNUM < 5) in parentheses of its own is refused here,
            // before the query around it is looked at.
            if (containsWord(seg, "ROWNUM", false))
                unsupported(QStringLiteral("ROWNUM"), QStringLiteral("outside a query"));
            if (containsOuterJoinMark(seg, false))
                unsupported(QStringLiteral("(+) outer join"), QStringLiteral("outside a query"));
            continue;
        }
        // SQLite accepts a LIMIT only after the last member of a compound query and applies it to
        // the whole result, so a limit on one member cannot be written this way.
        if (compound && b.where >= 0 &&
            containsWord(Nodes(nodes.begin() + b.where, nodes.begin() + b.whereEnd), "ROWNUM", false))
            unsupported(QStringLiteral("ROWNUM"), QStringLiteral("in a member of UNION, INTERSECT or MINUS"));
        const qsizetype sizeBefore = nodes.size();
        rewriteOuterJoins(nodes, b);
        // The end of the block moves by as many nodes as the outer joins added or removed.
        b = findBlock(nodes, bounds[k], bounds[k + 1] + (nodes.size() - sizeBefore));
        rewriteRownum(nodes, b);
    }
}

} // namespace

// Keeps blanks and comments as tokens, so writing the texts one after the other gives the
// statement again. Parameters are the exception: their text is the bare name, without the colon
// and quotes.
QList<SqlToken> tokenizeSql(const QString &sql)
{
    QList<SqlToken> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto fail = [](const QString &what) {
        throw DatabaseError(QStringLiteral("SQL syntax error: %1").arg(what), -20900);
    };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql[i].isSpace())
                ++i;
            out.append({SqlToken::Space, sql.mid(start, i - start)});
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // Stops in front of the line break, which becomes part of the next blank token;
            // without it the comment would swallow what follows when the text is put together
            // again.
            while (i < n && sql[i] != u'\n' && sql[i] != u'\r')
                ++i;
            out.append({SqlToken::Comment, sql.mid(start, i - start)});
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            if (close < 0)
                fail(QStringLiteral("unterminated comment"));
            i = close + 2;
            out.append({SqlToken::Comment, sql.mid(start, i - start)});
        } else if (c == u'\'' || c == u'"') {
            ++i;
            for (;;) {
                if (i >= n)
                    fail(c == u'\'' ? QStringLiteral("unterminated text literal")
                                    : QStringLiteral("unterminated quoted name"));
                if (sql[i] == c) {
                    // A doubled quote is part of the text, so 'it''s' is one token. The quotes and
                    // the doubling stay in it and need no escaping when it is written out.
                    if (i + 1 < n && sql[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            out.append({c == u'\'' ? SqlToken::String : SqlToken::QuotedName, sql.mid(start, i - start)});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
                ++i;
            if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
                qsizetype j = i + 1;
                if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
                    ++j;
                // The e belongs to the number only if digits follow, with or without a sign: 2e-3
                // is one number, while "1else" gives the number 1 and the word else.
                if (j < n && sql[j].isDigit()) {
                    i = j;
                    while (i < n && sql[i].isDigit())
                        ++i;
                }
            }
            out.append({SqlToken::Number, sql.mid(start, i - start)});
        } else if (isWordStart(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            out.append({SqlToken::Word, sql.mid(start, i - start)});
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u'"') {
            // The quoted form allows characters that a plain parameter name cannot have. As
            // rewriteTokens folds names to upper case, :"Id" and :id are the same parameter.
            const qsizetype close = sql.indexOf(u'"', i + 2);
            if (close < 0)
                fail(QStringLiteral("unterminated parameter name"));
            out.append({SqlToken::Param, sql.mid(i + 2, close - i - 2)});
            i = close + 1;
        } else if (c == u':' && i + 1 < n && isWordChar(sql[i + 1])) {
            ++i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            out.append({SqlToken::Param, sql.mid(start + 1, i - start - 1)});
        } else {
            static const char *const pairs[] = {"||", "<=", ">=", "<>", "!=", "^=", "=>", ":="};
            QString sym(c);
            if (i + 1 < n) {
                const QString two = sql.mid(i, 2);
                // Two-character operators have to stay together because later passes compare whole
                // symbols: || for concatenation, => for named arguments, <= for a ROWNUM limit.
                // Whatever is in no pair becomes a symbol of one character, parentheses among
                // them.
                for (const char *p : pairs)
                    if (two == QLatin1String(p))
                        sym = two;
            }
            i += sym.size();
            out.append({SqlToken::Symbol, sym});
        }
    }
    return out;
}

namespace {

// Tables the client knows under another name: the used-vehicle card's table is the
// deal table, one row per vehicle deal whether new or used.
const QHash<QString, QString> &tableSynonyms()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("UCAR_BASIC_DATAS"), QStringLiteral("vehicle_order")},
    };
    return map;
}

void replaceTableSynonyms(QList<SqlToken> &tokens)
{
    const SqlToken *previous = nullptr;
    for (SqlToken &t : tokens) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        // A qualified name (alias.column) is a column, never a table of the map.
        const bool qualified = previous && previous->kind == SqlToken::Symbol && previous->text == QLatin1String(".");
        if (t.kind == SqlToken::Word && !qualified) {
            // A table name used as a qualifier is exchanged too, since it stands before the dot:
            // ucar_basic_datas.id becomes vehicle_order.id, in step with the FROM clause. Quoted
            // names are left as they are.
            const auto it = tableSynonyms().constFind(t.text.toUpper());
            if (it != tableSynonyms().constEnd())
                t.text = it.value();
        }
        previous = &t;
    }
}

} // namespace

namespace {

// One hierarchical shape runs: "select c from t start with a = v connect by prior a = b",
// the rows of a tree (a record and every record under it, b naming the parent's a), as a
// recursive query. Any other CONNECT BY stays refused by name.
QString rewriteConnectByTree(const QString &sql)
{
    static const QRegularExpression tree(
        QStringLiteral("\\bselect\\s+(\\w+)\\s+from\\s+(\\w+)\\s+start\\s+with\\s+(\\w+)\\s*=\\s*(:\\w+|\\?|-?\\d+|'(?:[^']|'')*')"
                       "\\s+connect\\s+by\\s+prior\\s+(\\w+)\\s*=\\s*(\\w+)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    // The next search starts one character behind the start of the last match, so a match that was
    // passed over is not found again. One is passed over when the START WITH column is not the
    // PRIOR column; rewriteTokens then refuses its CONNECT BY.
    for (QRegularExpressionMatch m = tree.match(out); m.hasMatch(); m = tree.match(out, m.capturedStart() + 1)) {
        if (m.captured(3).compare(m.captured(5), Qt::CaseInsensitive) != 0)
            continue;
        const QString column = m.captured(1), table = m.captured(2), key = m.captured(3), parent = m.captured(6);
        // "select id from dept start with id = :top connect by prior id = parent_id" first
        // collects :top, then adds the ids whose parent_id was collected, and reads the rows with
        // those ids. UNION drops keys already found, so a loop in the data comes to an end. The
        // five values are filled in by one arg call, so a % in the start value is not taken for a
        // placeholder.
        const QString replacement =
            QStringLiteral("with recursive cb_tree(cb_key) as (select %3 from %2 where %3 = %4 union select cb_t.%3 "
                           "from %2 cb_t join cb_tree on cb_t.%5 = cb_tree.cb_key) select %1 from %2 where %3 in "
                           "(select cb_key from cb_tree)")
                .arg(column, table, key, m.captured(4), parent);
        out.replace(m.capturedStart(), m.capturedLength(), replacement);
    }
    return out;
}

} // namespace

TranslatedSql translateOracleSql(const QString &sql, const ColumnInScope &isColumnOf)
{
    QList<SqlToken> tokens = tokenizeSql(rewriteConnectByTree(sql));
    replaceTableSynonyms(tokens);
    // Only the first token that is no blank or comment is judged, as the break leaves the loop
    // after it. A column called "begin" further on is therefore no reason to refuse.
    for (const SqlToken &t : tokens) {
        if (t.kind == SqlToken::Space || t.kind == SqlToken::Comment)
            continue;
        if (t.kind == SqlToken::Word) {
            const QString up = t.text.toUpper();
            if (up == QLatin1String("BEGIN") || up == QLatin1String("DECLARE"))
                unsupported(QStringLiteral("PL/SQL block"), QStringLiteral("anonymous blocks cannot be run"));
            if (up == QLatin1String("MERGE"))
                unsupported(QStringLiteral("MERGE"), QStringLiteral("MERGE statements cannot be run"));
            if (up == QLatin1String("ROLLBACK") || up == QLatin1String("SAVEPOINT"))
                unsupported(up, QStringLiteral("every request is committed on its own"));
        }
        break;
    }
    TranslatedSql out;
    // Works on the flat list, where a call still shows as a word followed by "(", so it has to run
    // before the tree is built.
    rewriteTokens(tokens, out.params, isColumnOf);
    qsizetype pos = 0;
    Nodes tree = buildTree(tokens, pos, false);
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (!tree[i].isWord("RETURNING"))
            continue;
        qsizetype into = i + 1;
        while (into < tree.size() && !tree[into].isWord("INTO"))
            ++into;
        // A RETURNING without INTO is left as it is, since SQLite has that clause itself.
        if (into >= tree.size())
            break;
        for (qsizetype k = into + 1; k < tree.size(); ++k) {
            const Node &n = tree[k];
            if (n.isSpace() || n.isSymbol(",") || n.isSymbol(";"))
                continue;
            if (n.group || n.tok.kind != SqlToken::Symbol || !n.tok.text.startsWith(u'?'))
                unsupported(QStringLiteral("RETURNING INTO"),
                            QStringLiteral("only parameters can receive values"));
            // "?2" stands for the second name in params, at index 1. For "insert into t(a) values
            // (:a) returning id into :new_id", params is [A, NEW_ID], returningInto becomes
            // [NEW_ID] and the text ends after "returning id".
            out.returningInto.append(out.params.value(n.tok.text.mid(1).toInt() - 1));
        }
        tree.remove(into, tree.size() - into);
        break;
    }
    // Row locks mean nothing in a single-process store: FOR UPDATE [OF ...] [NOWAIT] goes.
    for (qsizetype i = 0; i < tree.size(); ++i) {
        if (tree[i].isWord("FOR") && nextSignificant(tree, i) < tree.size() &&
            tree[nextSignificant(tree, i)].isWord("UPDATE")) {
            // Cuts everything to the end of the statement, and has to come before rewriteLevel: a
            // LIMIT made from ROWNUM goes to the end of the block and would land behind the lock
            // clause.
            tree.remove(i, tree.size() - i);
            break;
        }
    }
    rewriteLevel(tree);
    flatten(tree, out.sql);
    return out;
}

} // namespace qiro::server
