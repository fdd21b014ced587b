#include "vehicles/sales/dmvhc.h"

#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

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
