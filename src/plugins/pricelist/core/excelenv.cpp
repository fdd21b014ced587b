#include "plugins/pricelist/core/excelenv.h"

#include "plugins/pricelist/core/excelobj.h"

#include <QDateTime>
#include <cmath>

namespace nuxo {

ADE_DEFINE_CLASS(TExcelEnv, ade::TADEnvironment, nullptr)

TExcelEnv::TExcelEnv() : m_excel(std::make_unique<TExcelObj>()) {}

TExcelEnv::~TExcelEnv() = default;

double TExcelEnv::ScriptVersion()
{
    QVariant v;
    try {
        v = m_excel->RunMacro(QStringLiteral("GetScriptVersion"), {}, {});
    } catch (const ExcelError &) {
        return -1;
    }
    bool ok = false;
    const double version = v.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return version;
}

bool TExcelEnv::IsSupportedScript()
{
    return int(std::lround(ScriptVersion() * 100)) == kSupportedScript;
}

QVariant TExcelEnv::NamedCell(const QString &name)
{
    return m_excel->RunMacro(QStringLiteral("Delphi_GetNamedCell"), name, {});
}

double TExcelEnv::PriceListValidFrom()
{
    const QVariant v = NamedCell(QStringLiteral("PL_VALIDFROM"));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (ok)
        return d;
    // A date cell may arrive as a date: days since 30 December 1899.
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    return double(QDate(1899, 12, 30).daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QString TExcelEnv::PriceListVersion()
{
    return NamedCell(QStringLiteral("PL_VERSION")).toString();
}

void TExcelEnv::StartExcel()
{
    m_excel->Connect(false);
}

void TExcelEnv::OpenWorkbook(const QString &fileName)
{
    m_excel->OpenWorkbook(fileName);
    State = 1;
}

void TExcelEnv::CloseWorkbook(bool save)
{
    ResetRange();
    m_excel->CloseWorkbook(save);
    State = 0;
}

void TExcelEnv::Disconnect()
{
    m_excel->Disconnect();
}

void TExcelEnv::ResetRange()
{
    State = 1;
}

bool TExcelEnv::IsAlive()
{
    try {
        return m_excel->IsAlive();
    } catch (const ExcelError &) {
        return false;
    }
}

} // namespace nuxo
