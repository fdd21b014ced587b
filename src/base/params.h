#pragma once
// The parameters of a query or stored procedure: name, data type, direction, value.

#include "base/fieldtype.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace qiro {

enum class ParamType
{
    Unknown,
    Input,
    Output,
    InputOutput,
    Result
};

struct Param
{
    QString name;
    TFieldType dataType = ftUnknown;
    ParamType paramType = ParamType::Unknown;
    QVariant value;
};

class Params
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    Param &operator[](int index) { return m_items[index]; }
    const Param &operator[](int index) const { return m_items[index]; }

    // The parameter of that name (any case); nullptr when missing.
    Param *findParam(const QString &name);
    const Param *findParam(const QString &name) const;
    Param &createParam(const QString &name, TFieldType dataType = ftUnknown,
                       ParamType paramType = ParamType::Unknown);
    void clear() { m_items.clear(); }

    QList<Param>::const_iterator begin() const { return m_items.cbegin(); }
    QList<Param>::const_iterator end() const { return m_items.cend(); }

private:
    QList<Param> m_items;
};

// The data type a parameter takes from its value: whole numbers ftInteger, other
// numbers ftFloat, dates and times ftDateTime, flags ftBoolean, anything else (and a
// null value) ftString.
inline TFieldType ParamDataTypeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return ftInteger;
    case QMetaType::Double:
        return ftFloat;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        return ftString;
    }
}

} // namespace qiro
