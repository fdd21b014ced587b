#pragma once
// The criteria of the interactive reception's repair-order search without a window: the
// document the server's search takes (only the members that apply), the summary printed
// over the list, and whether the criteria are too few for a quick search.

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace qiro::frontoffice {

// A three-state switch: -1 grey (no filter), 0 unchecked ("N"), 1 checked ("Y").
struct TChecklistSearchSwitch
{
    QString member, caption;
    int state = -1;
};

// A typed text (key below 0) or a chosen key with its text; a key of 0 is a name typed
// but not chosen and filters nothing. Narrowing texts lift the too-few mark.
struct TChecklistSearchText
{
    QString member, caption, text;
    int key = -1;
    bool narrows = false;
};

struct TChecklistSearchRange
{
    QString memberFrom, memberTo, caption;
    QDate from, to;
    QString fromText, toText;
};

// A multiple choice: its selected keys and the caption of the selection.
struct TChecklistSearchChoice
{
    QString member, caption, selectionCaption;
    QStringList keys;
};

struct TChecklistSearchInput
{
    // Closed orders first, then checklist exists, filled, printed, sent.
    QList<TChecklistSearchSwitch> switches;
    bool bySession = false;
    QString userName, searchTypeCaption, sessionCaption, noWord;
    QList<TChecklistSearchText> texts;
    QList<TChecklistSearchRange> ranges;
    QList<TChecklistSearchChoice> choices;
};

struct TChecklistSearchCriteria
{
    QJsonObject document;
    QString summary;
    bool tooFew = false;
};

TChecklistSearchCriteria BuildChecklistSearchCriteria(const TChecklistSearchInput &input);

} // namespace qiro::frontoffice
