// The claims made from the deal card's values: the financing, third-party and casco
// commissions with their partners, the fleet claim of a fleet sale and the supplier
// claim of the card's marketing action ("Visszaigénylés létrehozása/módosítása").

#include "vehiclesales/dealcard/ncarform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarclaimsteps.h"

#include <QCheckBox>
#include <QLayout>
#include <QScopeGuard>

using qiro::Decimal;

namespace {

QString clText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

bool clAsk(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}

void clTell(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

QString clMoney(double value)
{
    return FormatMoneyValue(3, value);
}

// The deal's claims of the type and what the card needs of them.
struct TClClaims
{
    qiro::vhc::TVhcActionClaims facts;
    int claimId = 0;
    double netPrice = 0;
    QVariantMap row;
    int typeId = 0, inOut = 0;
    QString typeName, kindName;
};

TClClaims clReadClaims(const QString &dealKey, const QString &typeCode)
{
    TClClaims out;
    TZRpcClientDBQuery &claims = *TdmVHC::Instance()->qVhcClaims;
    const auto closed = qScopeGuard([&claims] { claims.Close(); });
    claims.Close();
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pbasic_data_id"), dealKey);
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pclaim_type_code"), typeCode);
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pclaim_kind_deleted"), 6);
    claims.Open();
    out.facts.count = claims.RecordCount();
    if (out.facts.count > 0) {
        claims.First();
        out.claimId = claims.FieldByName(QStringLiteral("CLAIM_ID"))->AsInteger();
        out.facts.kindId = claims.FieldByName(QStringLiteral("CLAIM_KIND_ID"))->AsInteger();
        out.netPrice = claims.FieldByName(QStringLiteral("NETTO_PRICE"))->AsFloat();
        out.facts.netPrice = Decimal::FromDouble(out.netPrice);
    }
    out.typeId = GetVhcClaimTypeId(typeCode);
    out.inOut = GetVhcClaimTypeInOut(typeCode);
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->GetLingualText(QStringLiteral("VHC_CLAIM_TYPE"), out.typeId, 0, QString(), false, out.typeName);
        dm->GetLingualText(QStringLiteral("VHC_CLAIM_KIND"), 1, 0, QString(), false, out.kindName);
    }
    return out;
}

QString clOneClaimLine(const TClClaims &c)
{
    return FormatB(clText(2204850, "Ehhez a gépkocsihoz van már, „%s” típusú visszaigénylés rögzítve, „Rögzített "
                                   "igény” státuszban. A mértéke: %s."),
                   {c.typeName, clMoney(c.netPrice)});
}

QString clNotRecordedLine(const TClClaims &c)
{
    return FormatB(clText(2204851, "Ehhez a gépkocsihoz van már, „%s” típusú visszaigénylés rögzítve, ami nem "
                                   "„Rögzített igény” státuszú."),
                   {c.typeName});
}

QString clByHand()
{
    return clText(2204847, "Ebben az esetben csak kézi módosítás lehetséges.");
}

} // namespace

void TfrmNcar::buildClaimButtons()
{
    const auto button = [this](TZButton *&b, const char *name, QWidget *besides) {
        b = new TZButton(clText(0, "Visszaigénylés létrehozása/módosítása"), besides->parentWidget());
        b->setObjectName(QLatin1String(name));
        if (QLayout *layout = besides->parentWidget()->layout())
            layout->addWidget(b);
    };
    button(btnClaimFinance, "btnClaimFinance", cueFIN_COMMISSION_AMOUNT);
    button(btnClaimInsuranceThirdParty, "btnClaimInsuranceThirdParty", cueINS_TPI_COMMISSION_AMOUNT);
    button(btnClaimInsuranceCasco, "btnClaimInsuranceCasco", cueINS_CASCO_COMMISSION_AMOUNT);
    button(btnClaimFleet, "btnClaimFleet", cbFleet);
    button(btnClaimAction, "btnClaimAction", ceACTION);
    connect(btnClaimFinance, &QPushButton::clicked, this, [this] { btnClaimFinanceClick(); });
    connect(btnClaimInsuranceThirdParty, &QPushButton::clicked, this, [this] { btnClaimInsuranceThirdPartyClick(); });
    connect(btnClaimInsuranceCasco, &QPushButton::clicked, this, [this] { btnClaimInsuranceCascoClick(); });
    connect(btnClaimFleet, &QPushButton::clicked, this, [this] { btnClaimFleetClick(); });
    connect(btnClaimAction, &QPushButton::clicked, this, [this] { btnClaimActionClick(); });
}

namespace {

// A new claim of the type, or the claim of the row in the mode (1 modify, 2 view).
void clEditClaim(TfrmNcar *card, const TClClaims &c, int mode, double amount, int partnerId,
                 const QString &partnerName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TVhcClaimRecordEdit claim;
    claim.owner = card;
    claim.mode = mode;
    claim.claimId = mode == 0 ? 0 : c.claimId;
    claim.claimCostKind = 1;
    claim.basicDataId = card->SelectedBasicDataId();
    claim.ownOrderNumber = card->ebOwnOrderNumber->text();
    claim.engineNumber = card->ebMotorSerialNumber->text();
    claim.language = dm ? dm->GetDefLangIndex() + 1 : 1;
    if (mode == 0) {
        claim.typeId = c.typeId;
        claim.typeName = c.typeName;
        claim.kindId = 1;
        claim.kindName = c.kindName;
        claim.description = c.typeName;
        claim.inOut = c.inOut;
        claim.netPrice = amount;
        claim.partnerId = partnerId;
        claim.partnerName = partnerName;
        if (dm)
            claim.recordDate = claim.sendDate = dm->GetServerDateTime();
    }
    TVehicleSalesServices::EditVhcClaimRecord(claim);
}

} // namespace

void TfrmNcar::SyncCommissionClaim(int partnerId, const QString &partnerName, bool noCreate, double amount,
                                   const QString &claimTypeCode)
{
    using S = qiro::vhc::TNcarClaimStep;
    if (!EnsureDmVHC())
        return;
    const TClClaims c = clReadClaims(SelectedBasicDataId(), claimTypeCode);
    switch (qiro::vhc::NcarClaimStep(qiro::vhc::TNcarClaimKind::Commission, c.facts, Decimal::FromDouble(amount),
                                     false, noCreate)) {
    case S::OfferNew:
        if (clAsk(clText(2204877, "Hozzunk létre a jutalék mértékének megfelelő visszaigénylést?")))
            clEditClaim(this, c, 0, amount, partnerId, partnerName);
        return;
    case S::Equal:
        clTell(FormatB(clText(2204849, "A jutalék mező és a berögzített „%s” típusú visszaigénylés értéke megegyezik."),
                       {c.typeName}) +
               u'\n' + clText(2204844, "Módosításra nincs szükség"));
        return;
    case S::OfferUpdate:
        if (clAsk(clOneClaimLine(c) + u'\n' +
                  FormatB(clText(2204846, "Módosítsam az aktuális %s értékre?"), {clMoney(amount)})))
            SetVhcClaimNetPrice(c.claimId, amount);
        return;
    case S::OfferDelete:
        if (clAsk(FormatB(clText(2204848, "Töröljük a „%s” típusú visszaigénylést is?"), {c.typeName})))
            SetVhcClaimKind(c.claimId, 6);
        return;
    case S::NotRecordedManual:
        clTell(clNotRecordedLine(c) + u'\n' + clByHand());
        return;
    case S::NotRecordedNoDelete:
        clTell(clNotRecordedLine(c) + u'\n' +
               clText(2204845, "Ebben az esetben a visszaigénylés törlése nem lehetséges."));
        return;
    case S::Several:
        clTell(FormatB(clText(2204852, "Ehhez a gépkocsihoz van már, több „%s” típusú visszaigénylés rögzítve."),
                       {c.typeName}) +
               u'\n' + clByHand());
        return;
    default:
        return;
    }
}

void TfrmNcar::btnClaimFinanceClick()
{
    SyncCommissionClaim(cmbeFINANCIER->CustomValue().toInt(), cmbeFINANCIER->text(), false,
                        cueFIN_COMMISSION_AMOUNT->Value(), QStringLiteral("vhc_claim_type_fin_comm"));
}

void TfrmNcar::btnClaimInsuranceThirdPartyClick()
{
    SyncCommissionClaim(cmbeINS_TPI_INSURER->CustomValue().toInt(), cmbeINS_TPI_INSURER->text(), false,
                        cueINS_TPI_COMMISSION_AMOUNT->Value(), QStringLiteral("vhc_claim_type_tpi_comm"));
}

void TfrmNcar::btnClaimInsuranceCascoClick()
{
    SyncCommissionClaim(cmbeINS_CASCO_INSURER->CustomValue().toInt(), cmbeINS_CASCO_INSURER->text(), false,
                        cueINS_CASCO_COMMISSION_AMOUNT->Value(), QStringLiteral("vhc_claim_type_casco_comm"));
}

void TfrmNcar::btnClaimActionClick()
{
    using S = qiro::vhc::TNcarClaimStep;
    if (!EnsureDmVHC())
        return;
    const double discount = GetActionSupDiscountPrice(ceACTION->CustomValue().toInt());
    const TClClaims c = clReadClaims(SelectedBasicDataId(), QStringLiteral("vhc_claim_type_action"));
    const bool box = cbAction->isChecked();
    switch (qiro::vhc::NcarClaimStep(qiro::vhc::TNcarClaimKind::Action, c.facts, Decimal::FromDouble(discount), box,
                                     false)) {
    case S::OfferNew:
        if (clAsk(clText(2204878, "Hozzunk létre egy visszaigénylést?")))
            clEditClaim(this, c, 0, discount, 0, QString());
        return;
    case S::BoxNotTicked:
        clTell(FormatB(clText(2204853, "Ehhez a gépkocsihoz még nincs, „%s” típusú visszaigénylés rögzítve."),
                       {c.typeName}) +
               u'\n' +
               clText(2204863, "Ha szeretne felvenni, akkor állítsa be, hogy a karton „Akciós értékesítés” típusú."));
        return;
    case S::Equal:
        clTell(clText(2204865, "A beállított akció „Szállítói kedvezmény” értéke és a „Marketing visszaigénylés” "
                               "típusú visszaigénylés értéke megegyezik.") +
               u'\n' + clText(2204844, "Módosításra nincs szükség"));
        return;
    case S::OfferUpdate:
        if (clAsk(clOneClaimLine(c) + u'\n' +
                  FormatB(clText(2204846, "Módosítsam az aktuális %s értékre?"), {clMoney(discount)})))
            SetVhcClaimNetPrice(c.claimId, discount);
        return;
    case S::OfferDelete:
        if (clAsk(FormatB(clText(2204848, "Töröljük a „%s” típusú visszaigénylést is?"), {c.typeName})))
            SetVhcClaimKind(c.claimId, 6);
        return;
    case S::NotRecordedManual:
        clTell(clNotRecordedLine(c) + u'\n' + clByHand());
        return;
    case S::NotRecordedNoDelete:
        clTell(clNotRecordedLine(c) + u'\n' +
               clText(2204845, "Ebben az esetben a visszaigénylés törlése nem lehetséges."));
        return;
    case S::Several:
        clTell(FormatB(clText(2204852, "Ehhez a gépkocsihoz van már, több „%s” típusú visszaigénylés rögzítve."),
                       {c.typeName}) +
               u'\n' + clByHand());
        return;
    default:
        return;
    }
}

void TfrmNcar::btnClaimFleetClick()
{
    using S = qiro::vhc::TNcarClaimStep;
    if (!EnsureDmVHC())
        return;
    const TClClaims c = clReadClaims(SelectedBasicDataId(), QStringLiteral("vhc_claim_type_fleet"));
    switch (qiro::vhc::NcarClaimStep(qiro::vhc::TNcarClaimKind::Fleet, c.facts, Decimal(), cbFleet->isChecked(),
                                     false)) {
    case S::OfferNew:
        if (clAsk(clText(2204878, "Hozzunk létre egy visszaigénylést?")))
            clEditClaim(this, c, 0, 0, 0, QString());
        return;
    case S::BoxNotTicked:
        clTell(FormatB(clText(2204853, "Ehhez a gépkocsihoz még nincs, „%s” típusú visszaigénylés rögzítve."),
                       {c.typeName}) +
               u'\n' +
               clText(2204854, "Ha szeretne felvenni, akkor állítsa be, hogy a karton „Flottás értékesítés” típusú."));
        return;
    case S::OfferModify:
        if (clAsk(clOneClaimLine(c) + u'\n' + clText(2204857, "Kívánja megtekinteni/módosítani?")))
            clEditClaim(this, c, 1, 0, 0, QString());
        return;
    case S::OfferView:
        if (clAsk(clNotRecordedLine(c) + u'\n' + clText(2204860, "Kívánja megtekinteni?")))
            clEditClaim(this, c, 2, 0, 0, QString());
        return;
    case S::OfferDelete:
        if (clAsk(FormatB(clText(2204848, "Töröljük a „%s” típusú visszaigénylést is?"), {c.typeName})))
            SetVhcClaimKind(c.claimId, 6);
        return;
    case S::NotRecordedNoDelete:
    case S::NotRecordedManual:
        clTell(clNotRecordedLine(c) + u'\n' +
               clText(2204845, "Ebben az esetben a visszaigénylés törlése nem lehetséges."));
        return;
    case S::Several:
        clTell(FormatB(clText(2204852, "Ehhez a gépkocsihoz van már, több „%s” típusú visszaigénylés rögzítve."),
                       {c.typeName}) +
               u'\n' + clByHand());
        return;
    default:
        return;
    }
}
