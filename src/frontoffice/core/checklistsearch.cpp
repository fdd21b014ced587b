/*
 * One pass over the search input builds the server's document and the readable summary side by
 * side, so that each active filter appears in both. Filters that are not set leave no member
 * behind. Along the way it notes whether anything narrows the search, and at the end this decides
 * the too-few mark.
 */
#include "frontoffice/core/checklistsearch.h"

#include <QJsonArray>

namespace qiro::frontoffice {

TChecklistSearchCriteria BuildChecklistSearchCriteria(const TChecklistSearchInput &input)
{
    TChecklistSearchCriteria out;
    QStringList parts;
    // Closed orders alone make a slow search; anything that narrows it lifts the mark.
    for (int i = 0; i < input.switches.size(); ++i) {
        const TChecklistSearchSwitch &s = input.switches.at(i);
        if (s.state < 0)
            continue;
        out.document.insert(s.member, s.state > 0 ? QStringLiteral("Y") : QStringLiteral("N"));
        parts << (s.state > 0 ? s.caption : s.caption + QStringLiteral(" (") + input.noWord + u')');
    }
    // Index 0 is the closed-orders switch itself, so counting starts at 1. An unchecked switch
    // filters too, but does not narrow.
    bool narrowed = false;
    for (int i = 1; i < input.switches.size(); ++i)
        narrowed = narrowed || input.switches.at(i).state > 0;
    if (input.bySession) {
        out.document.insert(QStringLiteral("lock_user_name"), input.userName);
        parts << input.searchTypeCaption + QStringLiteral(" = ") + input.sessionCaption;
    }
    for (const TChecklistSearchText &t : input.texts) {
        const QString text = t.text.trimmed();
        if (text.isEmpty() || t.key == 0)
            continue;
        // A typed text is sent as a string, a chosen key as a number; the summary shows the text
        // in both cases.
        if (t.key < 0)
            out.document.insert(t.member, text);
        else
            out.document.insert(t.member, t.key);
        parts << t.caption + QStringLiteral(" = ") + text;
        narrowed = narrowed || t.narrows;
    }
    for (const TChecklistSearchRange &r : input.ranges) {
        if (r.from.isValid())
            out.document.insert(r.memberFrom, r.from.toString(Qt::ISODate));
        if (r.to.isValid())
            out.document.insert(r.memberTo, r.to.toString(Qt::ISODate));
        // One end is enough: with only a from date, no member is written for the other end.
        if (r.from.isValid() || r.to.isValid()) {
            parts << r.caption + QStringLiteral(" = ") + r.fromText + u'-' + r.toText;
            narrowed = true;
        }
    }
    for (const TChecklistSearchChoice &c : input.choices) {
        if (c.keys.isEmpty())
            continue;
        // A single key goes in as a plain string, several as an array, so the receiver has to
        // accept both forms.
        if (c.keys.size() == 1)
            out.document.insert(c.member, c.keys.first());
        else
            out.document.insert(c.member, QJsonArray::fromStringList(c.keys));
        parts << c.caption + QStringLiteral(" = ") + c.selectionCaption;
    }
    // Closed orders checked with only a session or a multiple choice beside it still counts as too
    // few, since neither sets narrowed.
    out.tooFew = !input.switches.isEmpty() && input.switches.first().state > 0 && !narrowed;
    out.summary = parts.join(QStringLiteral(", "));
    return out;
}

} // namespace qiro::frontoffice
