#include "parts/common/tempvoucherhead.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QLineEdit>

namespace qiro::parts {

QString VoucherAddressText(const QVariantMap &row)
{
    return (row.value(QStringLiteral("CUS_POSTCODE")).toString() + u' ' +
            row.value(QStringLiteral("CUS_CITY")).toString())
               .trimmed() +
           u'\n' + row.value(QStringLiteral("CUS_ADDRESS")).toString();
}

bool SetTempVoucherExportTax(int tempHeadId, int exportType, int homeDecimals)
{
    try {
        qiro::masterdata::RunRegisterProc(
            QStringLiteral("SET_TMP_EXPORT_TAX"),
            {{QStringLiteral("pdec"), homeDecimals},
             {QStringLiteral("ptmp"), tempHeadId},
             {QStringLiteral("export"), IsExportSaleType(exportType) ? QStringLiteral("1") : QString()},
             {QStringLiteral("pexport_type"), exportType}});
    } catch (const Exception &e) {
        if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20001)
            throw;
        AppMessageDlg(GetLangText(1011486, QStringLiteral("Az export ÁFA kód nincs beállítva!")), mtWarning, mbOK);
        return false;
    }
    return true;
}

void UpdateTempVoucherDiscounts(int tempHeadId, int customerId, int homeDecimals)
{
    qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_INSPAY_TEMP"),
                                      {{QStringLiteral("tempheadid"), tempHeadId},
                                       {QStringLiteral("pins"), customerId},
                                       {QStringLiteral("pdec"), homeDecimals},
                                       {QStringLiteral("VOUCHERTYPE_2"), QVariant(QString())},
                                       {QStringLiteral("pdiscount"), 0}});
}

qiro::Decimal EditDecimal(const QLineEdit *edit)
{
    QString text = edit->text().trimmed();
    text.replace(u',', u'.');
    text.remove(u' ');
    return qiro::Decimal::FromString(text);
}

} // namespace qiro::parts
