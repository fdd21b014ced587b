#include "adetestclasses.h"

namespace adetest {

ADE_DEFINE_CLASS(TMake, TADObject, &MakeADObject<TMake>)
ADE_DEFINE_CLASS(TCar, TADObject, &MakeADObject<TCar>)
ADE_DEFINE_CLASS(TSportCar, TCar, &MakeADObject<TSportCar>)
ADE_DEFINE_CLASS(TFeature, TADObject, &MakeADObject<TFeature>)
ADE_DEFINE_CLASS(TFeatureArray, TADArray, &MakeADObject<TFeatureArray>)

namespace {
QList<TLogFieldDef> CarFields()
{
    return {
        {car::ID, "CAR_ID", ffKey, nullptr, nullptr, lfInteger},
        {car::NAME, "NAME", ffName, nullptr, nullptr, lfString, 30},
        {car::PRICE, "PRICE", 0, nullptr, nullptr, lfFloat, 0, 2},
        {car::COUNT, "COUNT", 0, nullptr, nullptr, lfInteger},
        {car::FLAG, "FLAG", 0, nullptr, nullptr, lfBoolean, 0, 0, true},
        {car::MAKE, "MAKE", ffReference, &TMake::StaticClass(), &TADR_MasterDetail::StaticClass(), lfInteger, 0, 0, true},
        {car::FEATURES, "FEATURES", quint16(ffReference | ffArray), &TFeatureArray::StaticClass(),
         &TADR_MoreToThis::StaticClass(), lfVariant, 0, 0, true},
        {car::NOTE, "NOTE", 0, nullptr, nullptr, lfString, 0, 0, true},
        {car::SHORT, "SHORT", ffName, nullptr, nullptr, lfString, 0, 0, true},
    };
}
} // namespace

void TCarSpace::DefineTables()
{
    RegisterTable({10, "MAKE", &TMake::StaticClass()},
                  {{0, "MAKE_ID", ffKey, nullptr, nullptr, lfInteger},
                   {1, "NAME", ffName, nullptr, nullptr, lfString, 20}});
    RegisterTable({11, "CAR", &TCar::StaticClass()}, CarFields());
    RegisterTable({12, "SPORTCAR", &TSportCar::StaticClass()}, CarFields());
    RegisterTable({13, "FEATURE", &TFeature::StaticClass()},
                  {{feature::ID, "FEATURE_ID", ffKey, nullptr, nullptr, lfInteger},
                   {feature::NAME, "NAME", ffName, nullptr, nullptr, lfString, 20},
                   {feature::CAR, "CAR", ffMaster, &TCar::StaticClass(), &TADR_MasterDetail::StaticClass(), lfInteger},
                   {feature::PRICE, "PRICE", 0, nullptr, nullptr, lfFloat, 0, 2, true}});
    RegisterTable({14, "FEATURES", &TFeatureArray::StaticClass()}, ArrayTableFields(&TFeature::StaticClass()));
}

TMemorySqlEnv::TMemorySqlEnv()
{
    AddTable({10, "ncar_make"}, {{0, "make_id"}, {1, "name"}});
    AddTable({11, "ncar_car"}, {{car::ID, "car_id"}, {car::NAME, "name"}, {car::PRICE, "price"}, {car::COUNT, "cnt"},
                                {car::FLAG, "flag"}, {car::MAKE, "make_id"}, {car::NOTE, "note"}, {car::SHORT, "short"}});
    AddTable({13, "ncar_feature"},
             {{feature::ID, "feature_id"}, {feature::NAME, "name"}, {feature::CAR, "car_id"}, {feature::PRICE, "price"}});
}

QVariant TMemorySqlEnv::GetValue(int index)
{
    if (index == -1)
        return m_returned;
    if (m_row < 0 || m_row >= m_result.size() || index >= m_result[m_row].size())
        return QVariant();
    return m_result[m_row][index];
}

void TMemorySqlEnv::ExecSQL()
{
    const QString text = LastStatement().Text();
    if (!FailOnExec.isEmpty() && text.contains(FailOnExec))
        throw Exception(QStringLiteral("ORA-00001: unique constraint violated"));
    Executed << text;
    if (text.startsWith(QLatin1String("INSERT")))
        m_returned = NextKey++;
}

void TMemorySqlEnv::Open()
{
    m_result = NextResult;
    NextResult.clear();
    m_row = 0;
}

} // namespace adetest
