/*
 * Resolves a scanned code to a part with one query built from the installation's settings.
 * FindArticleByBarcode() does the work and BarcodeToPartNumber() is the same lookup for callers
 * that need no part id.
 */
#include "parts/master/search/barcodelookup.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/custype.h"
#include "parts/core/barcodesources.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

using namespace qiro::masterdata;

void FindArticleByBarcode(const QString &code, bool reportMiss, int &partId, QString &partNumber)
{
    // Both results are reset before anything can fail, so an exception leaves no earlier part
    // behind. As code is read after this, it must not be the same string as partNumber.
    partId = 0;
    partNumber.clear();
    const QString cleaned = CleanScannedCode(code);
    Tdata_mod *dm = Tdata_mod::Instance();
    TBarcodeSettings settings;
    settings.barcodePartNumber = dm && dm->GetSysParamFlag(QStringLiteral("barcode_partnumber"));
    settings.mainBrandRequired = dm && dm->GetSysParamFlag(QStringLiteral("main_brand_required"));
    settings.mainWindowShowsBrand = qiro::masterdata::MainWindowShowsBrand();
    settings.uniqueBarcodeSuppliers = dm && dm->HasUniqueIdentifierQrSuppliers();
    // The selects are joined into one statement, so the single barcode parameter serves them all.
    // An empty row means a miss.
    const QVariantMap row = RegisterQueryRow(BarcodeLookupSelects(settings).join(QStringLiteral(" UNION ")),
                                             {{QStringLiteral("barcode"), cleaned}});
    if (!row.isEmpty()) {
        partId = row.value(QStringLiteral("ART_ID")).toInt();
        partNumber = row.value(QStringLiteral("ART_NUMBER")).toString();
        return;
    }
    if (reportMiss)
        AppMessageDlg(GetLangText(1010981, QStringLiteral("Hibás vonalkód!")), mtWarning, mbOK);
    else
        partNumber = cleaned;
}

void BarcodeToPartNumber(const QString &code, bool reportMiss, QString &partNumber)
{
    int partId = 0;
    FindArticleByBarcode(code, reportMiss, partId, partNumber);
}
