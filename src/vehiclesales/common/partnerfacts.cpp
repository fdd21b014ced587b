/*
 * Answers two questions about a partner: how many undeleted links it has to dealer-flagged types,
 * and whether its default sale direction should replace the one on the card. The count comes
 * straight from a query. The direction is compared with the combo's current data, confirmed by the
 * user, and set only where the combo offers it.
 */
#include "vehiclesales/common/partnerfacts.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QString>

#include <QVariantMap>

int CustomerDealerTypeLinks(int customerId)
{
    if (customerId <= 0)
        return 0;
    // The chained value calls fall back to empty values, so a result without rows gives 0.
    return qiro::masterdata::RegisterQueryRows(QStringLiteral("select count(*) n from custype_link l, custype t where "
                                                              "l.cus_id = :pcus_id and t.custype_id = l.custype_id and "
                                                              "t.dealer_flag is not null and l.deleted is null"),
                                               {{QStringLiteral("pcus_id"), customerId}})
        .value(0)
        .value(QStringLiteral("N"))
        .toInt();
}

bool ProposePartnerSaleDirection(QComboBox *exportType, int partnerId, const QString &partnerName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !exportType)
        return false;
    // Without a partner the proposal is direction 1: a combo holding 1 returns false at once, one
    // holding 2 leads to the question. A combo with nothing selected reads as 0 and so differs
    // from 1 as well.
    const int proposed = partnerId > 0 ? dm->GetDefaultExportType(partnerId) : 1;
    if (proposed == exportType->currentData().toInt())
        return false;
    QString proposedName;
    dm->GetLingualText(QStringLiteral("export_type"), proposed, 0, QString(), false, proposedName);
    const QString text = SaleDirectionQuestion(partnerName, exportType->currentText(), proposedName);
    if (AppMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    // A direction the combo does not list gives index -1; the selection then stays as it was and
    // the result is false, even after a Yes.
    const int index = exportType->findData(proposed);
    if (index < 0 || index == exportType->currentIndex())
        return false;
    exportType->setCurrentIndex(index);
    return true;
}

QString SaleDirectionQuestion(const QString &partnerName, const QString &current, const QString &proposed)
{
    const QString warning =
        FormatB(GetLangText(2205980, QStringLiteral("FIGYELEM! \"%s\" partner adatai alapján a helyes \"Értékesítés "
                                                    "iránya\": \"%s\".")),
                {partnerName, proposed});
    // A card with no direction yet has nothing to change from: the question names only the new one.
    const QString question =
        current.trimmed().isEmpty()
            ? FormatB(GetLangText(9853630, QStringLiteral("Beállítsuk a(z) \"%s\" értéket?")), {proposed})
            : FormatB(GetLangText(2205981, QStringLiteral("Beállítsuk a(z) \"%s\" értékről az új \"%s\" értékre?")),
                      {current, proposed});
    return warning + QLatin1Char('\n') + question;
}
