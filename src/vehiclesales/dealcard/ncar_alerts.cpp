// The deal card's alerts: the overdue planned hand-overs, the cards that differ from the
// importer's and the invoices not sent to the tax register when the card opens; the shown
// deal's own overdue hand-over and importer difference when its card page is entered.

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "vehiclesales/dealcard/ncaralertrelease.h"

#include "base/datetext.h"

#include <functional>
#include "rpc/rpcsession.h"
#include "shell/texteditordialog.h"
#include "vehiclesales/common/vhcsalesservices.h"

namespace {

QString NcarUserName(const TLoggedUserData &user)
{
    return user.displayname.isEmpty() ? user.username : user.displayname;
}

} // namespace

namespace {

// An opening alert over a list: a sales manager (customer type 12, support level counted)
// is asked about every user's rows, anyone else about their own; Yes opens the list for
// the same user (0: all).
void AskAboutAlertList(const std::function<int(int)> &count, int allTextId, const char *allText, int userTextId,
                       const char *userText, const std::function<void(int)> &show)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TLoggedUserData &user = dm->LoggedUserData();
    const bool all = dm->UserHasCustype(user.id, 12, false);
    const int userId = all ? 0 : user.id;
    const int rows = count(userId);
    if (rows <= 0)
        return;
    const QString question =
        all ? FormatB(GetLangText(allTextId, QString::fromUtf8(allText)), {rows})
            : FormatB(GetLangText(userTextId, QString::fromUtf8(userText)), {NcarUserName(user), rows});
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrYes)
        show(userId);
}

} // namespace

void TfrmNcar::AlertOverdueHandOvers()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (FNoAlerts || !dm || !dm->GetSysParamFlag(QStringLiteral("ncar_alert_enabled")))
        return;
    // A sales manager's count and list cover every salesman (-1).
    AskAboutAlertList([](int userId) { return CountOverdueHandOvers(userId == 0 ? -1 : userId); }, 2204528,
                      "Összesen %d darab lejárt Tervezett átadás dátumú autó van a rendszerben! Kívánja megtekinteni?",
                      2204529,
                      "%s értékesítőnek %d darab lejárt Tervezett átadás dátumú autója van! Kívánja megtekinteni?",
                      [](int userId) { ShowOverdueHandOvers(userId == 0 ? -1 : userId, true); });
    // Where the deals' invoices go to the tax office's register, those not sent yet are listed.
    if (dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5) {
        const QString unsent = dm->GetAppSession()
                                   ->Call(QStringLiteral("NewVehicleInterface.get_not_sended_pellora_invoices"), {})
                                   .toString();
        if (!unsent.isEmpty())
            ShowTextReadOnly(QStringLiteral("Zoznam nezapísaných faktúr ZIZ : \r\n\r\n") + unsent, QStringLiteral(" "));
    }
}

void TfrmNcar::AlertImporterDifferences()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (FNoAlerts || !dm || !dm->GetSysParamFlag(QStringLiteral("ncar_importer_dif_alert")))
        return;
    AskAboutAlertList([](int userId) { return TVehicleSalesServices::CountImporterDifferences(userId); }, 2002603,
                      "Összesen %d darab importőri adatokhoz képest eltérő adatú karton van a rendszerben! Kívánja "
                      "megtekinteni?",
                      2002604,
                      "%s értékesítőnek %d darab importőri adatokhoz képest eltérő adatú kartona van! Kívánja "
                      "megtekinteni?",
                      [this](int userId) { TVehicleSalesServices::ShowImporterDifferences(this, userId, true); });
}

void TfrmNcar::CheckImporterDifference()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (FNoAlerts || !dm || !dm->GetSysParamFlag(QStringLiteral("ncar_importer_dif_alert")) || !qrySearch->Active() ||
        qrySearch->RecordCount() == 0)
        return;
    // A card whose importer changes are ignored, or the importer's own card, has nothing
    // to compare.
    if (!SelectedText("IMPORTER_CHANGES_IGNORED").isEmpty() || !SelectedText("IMPORTER_INDICATOR").isEmpty())
        return;
    if (TVehicleSalesServices::ShowImporterCardDifference(this, SelectedBasicDataId(), true))
        ReloadDealCard();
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
