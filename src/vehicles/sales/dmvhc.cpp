#include "vehicles/sales/dmvhc.h"

#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "base/rpcmessage.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <QPointer>

namespace {

QPointer<TdmVHC> &dmvhcInstance()
{
    static QPointer<TdmVHC> instance;
    return instance;
}

} // namespace

TdmVHC::TdmVHC() : m_stpCommon(std::make_unique<TZRpcClientDBStoredProc>())
{
    setObjectName(QStringLiteral("dmVHC"));
}

TdmVHC::~TdmVHC() = default;

TdmVHC *TdmVHC::Instance()
{
    return dmvhcInstance();
}

TZRpcClientDBStoredProc &TdmVHC::stpCommon()
{
    m_stpCommon = std::make_unique<TZRpcClientDBStoredProc>();
    m_stpCommon->SetSession(qiro::masterdata::RegisterSession());
    return *m_stpCommon;
}

bool EnsureDmVHC()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !qiro::masterdata::RegisterSession())
        return false;
    if (!dmvhcInstance()) {
        // Lives as long as the session's data module.
        auto *module = new TdmVHC();
        module->setParent(dm);
        dmvhcInstance() = module;
    }
    return true;
}

void SetVhcProcInputs(TZRpcClientDBStoredProc &sp, const QList<QPair<QString, QVariant>> &params)
{
    for (const auto &p : params)
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(p.second), qiro::ParamType::Input, p.second};
}

bool ExecVhcProc(TZRpcClientDBStoredProc &sp)
{
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return false;
    }
    return true;
}

bool MakeUcarConsignContract(const QString &basicDataId, QString &contractNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm)
        return false;
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QStringLiteral("MAKE_UCAR_CONTRACT_CONSIGN"));
    SetVhcProcInputs(sp, {{QStringLiteral("pBASIC_DATA_ID"), basicDataId},
                          {QStringLiteral("pCONTRACTDATE"),
                           dm->GetServerDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    sp.ParamByName(QStringLiteral("wCONTRACTNUMBER")) = {QStringLiteral("wCONTRACTNUMBER"), ftString,
                                                         qiro::ParamType::Output, QVariant()};
    if (!ExecVhcProc(sp))
        return false;
    contractNumber = sp.ParamByName(QStringLiteral("wCONTRACTNUMBER")).value.toString();
    return !contractNumber.isEmpty();
}

bool CheckMercedesCrmContact(int, int, const QString &, const QString &)
{
    return true;
}

int GetMaxCarIdByGuid(const QString &guid)
{
    if (guid.isEmpty())
        return 0;
    // A car guid, or the basic data id of a deal whose car is meant.
    return qiro::masterdata::RegisterQueryRow(
               QStringLiteral("select max(nvl(car_id, 0)) as id from car where deleted is null and "
                              "(car_guid = :pguid or car_guid in (select car_guid from vehicle_order "
                              "where basic_data_id = :pguid))"),
               {{QStringLiteral("pguid"), guid}})
        .value(QStringLiteral("ID"))
        .toInt();
}

bool EditInvoiceFooterMemo(QString &, bool)
{
    qiro::ShowServiceNotAvailable("vehicles");
    return false;
}
