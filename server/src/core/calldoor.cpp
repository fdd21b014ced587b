/*
 * Builds the value that states who may make a call, and turns it into one line of text. Each
 * builder fills a fresh CallDoor with its kind and the fields that kind uses, leaving the others
 * at their defaults. Nothing here checks a right, and no state is shared between calls.
 */
#include "calldoor.h"

namespace qiro::server {

CallDoor beforeLogin(const char *why)
{
    CallDoor d;
    d.kind = CallDoor::Kind::BeforeLogin;
    d.why = QString::fromUtf8(why);
    return d;
}

CallDoor anyUser(AnyUser reason, const char *why)
{
    CallDoor d;
    d.kind = CallDoor::Kind::AnyUser;
    d.reason = reason;
    d.why = why ? QString::fromUtf8(why) : QString();
    return d;
}

CallDoor anyRightOf(std::initializer_list<const char *> rights)
{
    QStringList group;
    for (const char *r : rights)
        group << QString::fromLatin1(r);
    return needs({group});
}

CallDoor needs(RightNeed need)
{
    CallDoor d;
    d.kind = CallDoor::Kind::Right;
    d.need = std::move(need);
    return d;
}

// The empty need is the signal: describeDoor shows it as "right: as its writes declare".
CallDoor declaredWrites()
{
    CallDoor d;
    d.kind = CallDoor::Kind::Right;
    return d;
}

CallDoor byData(const char *why, std::initializer_list<const char *> mayAsk)
{
    CallDoor d;
    d.kind = CallDoor::Kind::ByData;
    d.why = QString::fromUtf8(why);
    QStringList group;
    for (const char *r : mayAsk)
        group << QString::fromLatin1(r);
    // An empty group would still make the need non-empty, and describeDoor would then print a bare
    // ": " after the reason.
    if (!group.isEmpty())
        d.need = {group};
    return d;
}

CallDoor supportLevel1OrAnyRightOf(const QStringList &rights)
{
    // byData takes only C strings, so the QStringList is set as the single group afterwards.
    CallDoor d = byData("the first support level, or the right of its menu item");
    d.need = {rights};
    return d;
}

const char *anyUserName(AnyUser reason)
{
    switch (reason) {
    case AnyUser::OwnSession:
        return "own session";
    case AnyUser::Lookup:
        return "lookup";
    case AnyUser::WorkingRows:
        return "working rows";
    case AnyUser::Device:
        return "device";
    case AnyUser::ClientReach:
        return "client reach";
    case AnyUser::NoRightAsked:
        return "no right asked";
    }
    return "?";
}

namespace {

// {{"a", "b"}, {"c"}} gives "a | b & c": either of the first two, and also c.
QString needText(const RightNeed &need)
{
    QStringList groups;
    for (const QStringList &g : need)
        groups << g.join(QStringLiteral(" | "));
    return groups.join(QStringLiteral(" & "));
}

} // namespace

QString describeDoor(const CallDoor &door)
{
    switch (door.kind) {
    case CallDoor::Kind::BeforeLogin:
        return QStringLiteral("before login: ") + door.why;
    case CallDoor::Kind::AnyUser:
        return QStringLiteral("any user (%1)%2")
            .arg(QLatin1String(anyUserName(door.reason)), door.why.isEmpty() ? QString() : QStringLiteral(": ") + door.why);
    case CallDoor::Kind::Right:
        return door.need.isEmpty() ? QStringLiteral("right: as its writes declare")
                                   : QStringLiteral("right: ") + needText(door.need);
    case CallDoor::Kind::ByData:
        // Both texts go in through one arg call, so a "%2" inside why stays as written.
        return QStringLiteral("by data (%1)%2")
            .arg(door.why, door.need.isEmpty() ? QString() : QStringLiteral(": ") + needText(door.need));
    }
    return QString();
}

} // namespace qiro::server
