#pragma once
// A small model over the data-object framework for its tests: makes with cars, cars with a
// make and a detail array of features, and an SQL environment that keeps its answers in
// memory and records what it was asked to run.

#include "plugins/pricelist/ade/adecore.h"
#include "plugins/pricelist/ade/adesqlenv.h"
#include "plugins/pricelist/ade/adesystbl.h"

#include <QStringList>
#include <ostream>

// Texts shown as texts when a check fails.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace adetest {

using namespace ade;

class TMake : public TADObject
{
    ADE_CLASS(TMake)
};

class TCar : public TADObject
{
    ADE_CLASS(TCar)
public:
    bool CanCompareWith(TADObject *other) override { return dynamic_cast<TCar *>(other) != nullptr; }
    int CompareWith(TADObject *other) override
    {
        const double d = FieldByIndex(2)->GetAsFloat() - other->FieldByIndex(2)->GetAsFloat();
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
};

// A car of its own class, for lookups that must not see descendants or other classes.
class TSportCar : public TCar
{
    ADE_CLASS(TSportCar)
};

class TFeature : public TADObject
{
    ADE_CLASS(TFeature)
};

class TFeatureArray : public TADArray
{
    ADE_CLASS(TFeatureArray)
};

// Logical indexes.
namespace car {
constexpr int ID = 0, NAME = 1, PRICE = 2, COUNT = 3, FLAG = 4, MAKE = 5, FEATURES = 6, NOTE = 7, SHORT = 8;
}
namespace feature {
constexpr int ID = 0, NAME = 1, CAR = 2, PRICE = 3;
}

class TCarSpace : public TActiveDataSpace
{
public:
    TCarSpace() { DefineTables(); }

protected:
    void DefineTables() override;
};

// Answers loads from prepared rows; inserts return keys from 500 on.
class TMemorySqlEnv : public TSQLEnv
{
public:
    TMemorySqlEnv();
    // Without the model's table maps.
    explicit TMemorySqlEnv(int) {}
    QVariant GetValue(int index) override;
    int RowCount() override { return int(m_result.size()); }
    void Next() override { ++m_row; }
    void ExecSQL() override;
    void Open() override;
    void Prepare() override { Prepared << LastStatement().Text(); }
    void Close() override { m_result.clear(); }
    void Log(const QString &text) override { LogLines << text; }

    // The rows the next Open answers, one list of column values per row.
    QList<QVariantList> NextResult;
    QStringList Prepared;
    QStringList Executed;
    QStringList LogLines;
    QString FailOnExec;
    int NextKey = 500;

private:
    QList<QVariantList> m_result;
    int m_row = 0;
    QVariant m_returned;
};

} // namespace adetest
