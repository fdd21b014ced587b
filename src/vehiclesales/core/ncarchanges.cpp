#include "vehiclesales/core/ncarchanges.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace qiro::vhc {

namespace {

// Positions of vehicle_order columns; the vehicle's own data and the positions that run
// actions are written by the card itself.
const QList<TNcarChangePosition> kNcarOrderPositions = {
    {1, "CUSTOMER_ID", TNcarValueKind::Key},
    {2, "CUSTOMER_CONTACT_ID", TNcarValueKind::Key},
    {3, "FACTORY_ORDER_NUMBER", TNcarValueKind::Text},
    {6, "EXPECTED_RELEASE_DATE", TNcarValueKind::Date},
    {23, "CUSTOMER_STATUS", TNcarValueKind::KeyZeroKept},
    {24, "FACTORY_STATUS_ID", TNcarValueKind::KeyZeroKept},
    {32, "DEPOSIT_PRICE_BR", TNcarValueKind::Number},
    {34, "MEGJEGYZES", TNcarValueKind::Memo2000},
    {36, "FLEET", TNcarValueKind::Flag},
    {39, "RESERVING_MEMO", TNcarValueKind::Memo2000},
    {42, "SALESMAN_USR_ID", TNcarValueKind::Key},
    {43, "ADMINISTRATOR_USR_ID", TNcarValueKind::Key},
    {44, "ORDERING_RESPONSIBLE_USR_ID", TNcarValueKind::Key},
    {45, "ORBITNUMBER", TNcarValueKind::Text},
};

const QList<TNcarVehiclePosition> kNcarVehiclePositions = {
    {4, "PVIN_NUMBER"},
    {5, "PMOTOR_SERIAL"},
    {35, "PLIC_PLATE_NUM"},
};

QVariant ncNull(QMetaType::Type type)
{
    return QVariant(QMetaType(type));
}

QVariant ncMemo(const QVariant &value, int length)
{
    const QString text = value.toString().trimmed().left(length);
    return text.isEmpty() ? ncNull(QMetaType::QString) : QVariant(text);
}

} // namespace

const QList<TNcarChangePosition> &NcarOrderChangePositions()
{
    return kNcarOrderPositions;
}

const QList<TNcarVehiclePosition> &NcarVehicleChangePositions()
{
    return kNcarVehiclePositions;
}

QString NcarVehicleText(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

const TNcarChangePosition *FindNcarChangePosition(int position)
{
    const auto it = std::find_if(kNcarOrderPositions.cbegin(), kNcarOrderPositions.cend(),
                                 [position](const TNcarChangePosition &p) { return p.position == position; });
    return it == kNcarOrderPositions.cend() ? nullptr : &*it;
}

void TNcarChangeFlags::Reset(QChar ch)
{
    m_flags = QString(NcarChangePositionCount, ch);
}

void TNcarChangeFlags::Mark(int position)
{
    if (position < 1 || position > NcarChangePositionCount)
        return;
    if (m_flags.size() < position)
        Reset();
    m_flags[position - 1] = u'Y';
}

bool TNcarChangeFlags::IsMarked(int position) const
{
    return position >= 1 && position <= m_flags.size() && m_flags.at(position - 1) == u'Y';
}

bool TNcarChangeFlags::HasChanges() const
{
    return !m_flags.trimmed().isEmpty();
}

QList<int> TNcarChangeFlags::MarkedPositions() const
{
    QList<int> out;
    for (int i = 0; i < m_flags.size(); ++i)
        if (m_flags.at(i) == u'Y')
            out << i + 1;
    return out;
}

QVariant NcarColumnValue(TNcarValueKind kind, const QVariant &value)
{
    switch (kind) {
    case TNcarValueKind::Key:
    case TNcarValueKind::KeyZeroKept: {
        const int key = value.isNull() ? -1 : value.toInt();
        if (key == -1 || (key == 0 && kind == TNcarValueKind::Key))
            return ncNull(QMetaType::Int);
        return key;
    }
    case TNcarValueKind::Number:
        return value.isNull() ? ncNull(QMetaType::Double) : QVariant(value.toDouble());
    case TNcarValueKind::Text: {
        const QString text = value.toString();
        return text.isEmpty() ? ncNull(QMetaType::QString) : QVariant(text);
    }
    case TNcarValueKind::Memo2000:
        return ncMemo(value, 2000);
    case TNcarValueKind::Memo500:
        return ncMemo(value, 500);
    case TNcarValueKind::Date: {
        const QDate day = value.toDate();
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : ncNull(QMetaType::QDateTime);
    }
    case TNcarValueKind::Flag:
        return value.toBool() ? QVariant(QStringLiteral("y")) : ncNull(QMetaType::QString);
    }
    return {};
}

QString NcarOrderUpdateSql(const QStringList &assignments)
{
    return QStringLiteral("begin update vehicle_order set CHANGED_BY_SYNC = NULL, %1 where BASIC_DATA_ID = "
                          ":pBASIC_DATA_ID; commit; end;")
        .arg(assignments.join(QStringLiteral(", ")));
}

} // namespace qiro::vhc
