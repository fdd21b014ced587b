// The deal card's alerts: the overdue planned hand-overs when the card opens, and the
// shown deal's own overdue hand-over when its card page is entered.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehiclesales/dealcard/ncaralertrelease.h"

#include "base/datetext.h"

void TfrmNcar::AlertOverdueHandOvers()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (FNoAlerts || !dm || !dm->GetSysParamFlag(QStringLiteral("ncar_alert_enabled")))
        return;
    const TLoggedUserData &user = dm->LoggedUserData();
    // Sales managers see every salesman's deals, the others their own.
    if (dm->UserHasCustype(user.id, 12, false)) {
        const int count = CountOverdueHandOvers(0);
        if (count > 0 &&
            AppMessageDlg(FormatB(GetLangText(2204528, QStringLiteral("Összesen %d darab lejárt Tervezett átadás "
                                                                      "dátumú autó van a rendszerben! Kívánja "
                                                                      "megtekinteni?")),
                                  {count}),
                          mtConfirmation, mbYes | mbNo) == mrYes)
            ShowOverdueHandOvers(-1, true);
        return;
    }
    const int count = CountOverdueHandOvers(user.id);
    if (count > 0 &&
        AppMessageDlg(FormatB(GetLangText(2204529, QStringLiteral("%s értékesítőnek %d darab lejárt Tervezett átadás "
                                                                  "dátumú autója van! Kívánja megtekinteni?")),
                              {user.displayname.isEmpty() ? user.username : user.displayname, count}),
                      mtConfirmation, mbYes | mbNo) == mrYes)
        ShowOverdueHandOvers(user.id, true);
}

void TfrmNcar::WarnOverdueHandOver()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (FNoAlerts || !dm || !dm->GetSysParamFlag(QStringLiteral("ncar_alert_enabled")) || !qryData->Active() ||
        qryData->RecordCount() == 0)
        return;
    const TField *planned = qryData->FindField(QStringLiteral("EXPECTED_RELEASE_DATE"));
    const TField *released = qryData->FindField(QStringLiteral("RELEASE_DATE"));
    if (!planned || planned->IsNull() || StoredDealState() >= 5 || (released && !released->IsNull()))
        return;
    const QDate day = planned->AsDateTime().date();
    if (day >= dm->GetServerDateTime().date())
        return;
    AppMessageDlg(FormatB(GetLangText(2204527, QStringLiteral("Figyelem! A gépkocsi Tervezett átadási dátuma (%s) "
                                                              "lejárt, de még nincs átadva!")),
                          {qiro::ShortDateText(day)}),
                  mtWarning, mbOK);
}
