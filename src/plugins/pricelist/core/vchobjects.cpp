/*
 * Gives the data objects of a vehicle range typed access to their generic fields. Getters and
 * setters pass a logical index to the small helpers of TVchObject, which find the field or
 * reference and convert the value. Links between objects work the same way, and a getter casts the
 * target to the expected class. Vehicles and feature assignments share one routine that ties the
 * two margins to the prices. Fuels and vehicle kinds are read through static lists whose order
 * carries the codes.
 */
#include "plugins/pricelist/core/vchobjects.h"

#include "plugins/pricelist/core/nuxoutils.h"

#include <cmath>

namespace nuxo {

using ade::MakeADObject;

ADE_DEFINE_CLASS(TVchObject, TADObject, nullptr)
ADE_DEFINE_CLASS(TVchBrand, TVchObject, &MakeADObject<TVchBrand>)
ADE_DEFINE_CLASS(TVchModel, TVchObject, &MakeADObject<TVchModel>)
ADE_DEFINE_CLASS(TVchModelYear, TVchObject, &MakeADObject<TVchModelYear>)
ADE_DEFINE_CLASS(TVchMotor, TVchObject, &MakeADObject<TVchMotor>)
ADE_DEFINE_CLASS(TVchType, TVchObject, &MakeADObject<TVchType>)
ADE_DEFINE_CLASS(TVchDesign, TVchObject, &MakeADObject<TVchDesign>)
ADE_DEFINE_CLASS(TVchFeature, TVchObject, &MakeADObject<TVchFeature>)
ADE_DEFINE_CLASS(TVchAsgFeature, TVchObject, &MakeADObject<TVchAsgFeature>)
ADE_DEFINE_CLASS(TVchFeatures, TADArray, &MakeADObject<TVchFeatures>)
ADE_DEFINE_CLASS(TVchFeatNote, TVchObject, &MakeADObject<TVchFeatNote>)
ADE_DEFINE_CLASS(TVchFeatGroup, TVchObject, &MakeADObject<TVchFeatGroup>)
ADE_DEFINE_CLASS(TVehicle, TVchObject, &MakeADObject<TVehicle>)
ADE_DEFINE_CLASS(TTax, TVchObject, &MakeADObject<TTax>)
ADE_DEFINE_CLASS(TKsh, TVchObject, &MakeADObject<TKsh>)
ADE_DEFINE_CLASS(TFuel, TVchObject, &MakeADObject<TFuel>)
ADE_DEFINE_CLASS(TVchCarpetPattern, TVchObject, &MakeADObject<TVchCarpetPattern>)
ADE_DEFINE_CLASS(TVchCarpetColor, TVchObject, &MakeADObject<TVchCarpetColor>)
ADE_DEFINE_CLASS(TVchExternalColor, TVchObject, &MakeADObject<TVchExternalColor>)

namespace {

// Fuel kinds in code order: the display name first, then the texts accepted for it.
const QList<QStringList> &FuelTexts()
{
    // The position is the fuel kind, and position plus one the stored code, so an entry put in the
    // middle would change the meaning of codes already stored. The lookup lowercases its input, so
    // an accepted text has to be here in lower case. The nine entries match the range SetCode
    // allows.
    static const QList<QStringList> list = {
        {QStringLiteral("Benzin"), QStringLiteral("b"), QStringLiteral("benzin"), QStringLiteral("p"),
         QStringLiteral("petrol")},
        {QStringLiteral("Diesel"), QStringLiteral("d"), QStringLiteral("diesel"), QStringLiteral("dizel")},
        {QStringLiteral("LPG/Benzin"), QStringLiteral("plpg"), QStringLiteral("petrol lpg"),
         QStringLiteral("petrollpg"), QStringLiteral("p/lpg")},
        {QStringLiteral("LPG"), QStringLiteral("l"), QStringLiteral("lpg"), QStringLiteral("gaz")},
        {QStringLiteral("Elektric"), QStringLiteral("e"), QStringLiteral("electric"), QStringLiteral("electronic"),
         QStringLiteral("elektromos")},
        {QStringLiteral("Hibrid"), QStringLiteral("hy"), QStringLiteral("hybrid"), QStringLiteral("hibrid"),
         QStringLiteral("hbrd")},
        {QStringLiteral("Hidrogene"), QStringLiteral("hi"), QStringLiteral("hidrogen"), QStringLiteral("hidrogene")},
        {QStringLiteral("Alcohol"), QStringLiteral("a"), QStringLiteral("alcohol"), QStringLiteral("ethanol"),
         QStringLiteral("eth")},
        {QStringLiteral("Flexi-Fuel"), QStringLiteral("f"), QStringLiteral("flexi"), QStringLiteral("flexifuel"),
         QStringLiteral("flexi fuel")},
    };
    return list;
}

QString PriceNumber(double v)
{
    // Up to 15 significant digits without trailing zeros hide binary rounding: 0.1 + 0.2 comes out
    // as 0.3.
    return QString::number(v, 'g', 15);
}

} // namespace

bool KindHasRegTax(int kind)
{
    return kind == vkPassenger;
}

double MarginFraction(double stored)
{
    // A stored 25 and a stored 0.25 both give 0.25. The limit itself belongs to the percentages,
    // so 1 means one percent and gives 0.01.
    return stored >= 1 ? stored / 100 : stored;
}

const QStringList &VehicleKindTexts()
{
    // Name and code of a kind sit side by side: positions 0 and 1 are passenger cars, 2 and 3
    // commercial vehicles. Kind, KindName and SetKindText rely on these positions.
    static const QStringList list = {QStringLiteral("SZGK"), QStringLiteral("0"), QStringLiteral("TGK"),
                                     QStringLiteral("1")};
    return list;
}

// ---- field helpers

QString TVchObject::Str(int index) const
{
    return FieldByIndex(index)->GetAsString();
}

void TVchObject::SetStr(int index, const QString &s)
{
    FieldByIndex(index)->SetAsString(s);
}

double TVchObject::Float(int index) const
{
    return FieldByIndex(index)->GetAsFloat();
}

qint64 TVchObject::Int(int index) const
{
    return FieldByIndex(index)->GetAsInteger();
}

void TVchObject::SetFlagField(int index, bool yes)
{
    FieldByIndex(index)->SetAsFlag(yes);
}

TADObject *TVchObject::Ref(int index) const
{
    return RefByIndex(index)->RefObject();
}

void TVchObject::Link(int index, TADObject *obj)
{
    RefByIndex(index)->SetRefObject(obj);
}

// Stores one price or margin and updates what depends on it. Net and gross lead to a new cost
// margin, and that in turn to a new margin up; a purchase price or registration tax is only
// stored. Set the purchase price before the net price, so that the margins are worked out from the
// new pair. Example: purchase 100 and net 125 give 25 for dn, then 20 for up.
void TVchObject::SetPriceField(int index, double value, int prc, int net, int grs, int up, int dn, int regtax)
{
    // A margin given is stored as it stands; the other one is recomputed from it, reading a
    // value of 1 or more as a percentage, and written as a percentage.
    if (index == up) {
        FieldByIndex(up)->SetAsFloat(value);
        const double u = MarginFraction(value);
        // A margin up of 100 % would divide by zero, so the other margin then keeps its old value.
        // Example: 20 is read as 0.2, and 1 / 0.8 - 1 gives 25 %.
        if (u != 1)
            FieldByIndex(dn)->SetAsFloat((1 / (1 - u) - 1) * 100);
        return;
    }
    if (index == dn) {
        FieldByIndex(dn)->SetAsFloat(value);
        const double d = MarginFraction(value);
        if (d != -1)
            FieldByIndex(up)->SetAsFloat((1 - 1 / (1 + d)) * 100);
        return;
    }
    // Other indexes are dropped here. The test for a negative regtax keeps -1, the mark for a
    // table without that field, from being taken as a valid index.
    if (index != prc && index != net && index != grs && (regtax < 0 || index != regtax))
        return;
    FieldByIndex(index)->SetAsFloat(value);
    if (index == net || index == grs) {
        // The margin compares net with purchase, even when the gross price was the one set. If
        // either is zero, both margins stay as they are. The nested call ends in the dn branch, so
        // it nests only once.
        const double p = Float(prc);
        const double n = Float(net);
        // The cost margin follows the prices as a percentage (also beyond 100 %, which a
        // fraction of 1 or more would be misread as), and the margin up follows it.
        if (p != 0 && n != 0)
            SetPriceField(dn, (n / p - 1) * 100, prc, net, grs, up, dn, regtax);
    }
}

// ---- model and model year

TVchBrand *TVchModel::Brand() const
{
    // The cast gives null both for an empty link and for a target of another class, so callers
    // must expect null from this and the other link getters.
    return dynamic_cast<TVchBrand *>(Ref(model::BRAND));
}

void TVchModel::SetBrand(TVchBrand *b)
{
    Link(model::BRAND, b);
}

QList<TVchModelYear *> TVchModel::Years() const
{
    QList<TVchModelYear *> years;
    // The model keeps no list of its years: the whole data space is searched for years that point
    // back at this object, so each call costs a full pass.
    for (TADObject *obj : DataSpace()->Objects()) {
        auto *year = dynamic_cast<TVchModelYear *>(obj);
        if (year && year->RefByIndex(modelyear::MODEL)->Target() == this)
            years.append(year);
    }
    return years;
}

bool TVchModel::FlagMatchingYear(TVchModelYear *year, int value)
{
    if (!year)
        return false;
    bool found = false;
    for (TVchModelYear *y : Years()) {
        // Years are matched by object name and not by address, so the year passed in may belong to
        // another range. The loop goes on after a match, to reach further years of that name.
        if (y->ObjectName() == year->ObjectName()) {
            y->SetFlag(0, value);
            found = true;
        }
    }
    return found;
}

TVchModelYear *TVchModel::YearWithFlag(int value, int flagIndex) const
{
    TVchModelYear *last = nullptr;
    for (TVchModelYear *y : Years())
        if (y->GetFlag(flagIndex) == value)
            last = y;
    return last;
}

TVchModel *TVchModelYear::Model() const
{
    return dynamic_cast<TVchModel *>(Ref(modelyear::MODEL));
}

void TVchModelYear::SetModel(TVchModel *m)
{
    Link(modelyear::MODEL, m);
}

// ---- fuel and motor

QString FuelName(int code)
{
    if (code < 1 || code > FuelTexts().size())
        return QStringLiteral("n/a");
    return FuelTexts()[code - 1].first();
}

int FuelKindOfText(const QString &text)
{
    // The whole text has to equal an accepted one, apart from case: "Dizel" gives kind 1, which
    // SetKind stores as code 2. An unknown text gives the same 0 as petrol, so the result doesn't
    // tell them apart.
    const QString lower = text.toLower();
    const QList<QStringList> &kinds = FuelTexts();
    for (int k = 0; k < kinds.size(); ++k)
        if (kinds[k].contains(lower))
            return k;
    return 0;
}

QVariant TFuel::GetCalculatedValue(int fieldIndex)
{
    // The name is worked out from the code on each read, so it follows every change of the code.
    if (fieldIndex == fuel::NAME)
        return FuelName(Code());
    return TVchObject::GetCalculatedValue(fieldIndex);
}

void TFuel::SetCode(int code)
{
    if (code < 1 || code > 9)
        return;
    FieldByIndex(fuel::CODE)->SetAsInteger(code);
}

void TVchMotor::SetPowerLE(qint64 v)
{
    FieldByIndex(motor::LE)->SetAsInteger(v);
}

void TVchMotor::SetPowerKW(qint64 v)
{
    FieldByIndex(motor::KW)->SetAsInteger(v);
}

TFuel *TVchMotor::Fuel() const
{
    return dynamic_cast<TFuel *>(Ref(motor::FUEL));
}

void TVchMotor::SetFuel(TFuel *f)
{
    Link(motor::FUEL, f);
}

void TVchMotor::SetBrand(TVchBrand *b)
{
    Link(motor::BRAND, b);
}

// ---- type and design

TVchModel *TVchType::Model() const
{
    return dynamic_cast<TVchModel *>(Ref(type::MODEL));
}

void TVchType::SetModel(TVchModel *m)
{
    Link(type::MODEL, m);
}

void TVchType::SetBrand(TVchBrand *b)
{
    Link(type::BRAND, b);
}

TVchType *TVchType::Ancestor() const
{
    return dynamic_cast<TVchType *>(Ref(type::ANCESTOR));
}

void TVchType::SetAncestor(TVchType *t)
{
    if (t == this)
        RefByIndex(type::ANCESTOR)->Clear();
    else
        Link(type::ANCESTOR, t);
}

void TVchType::SetOrder(qint64 v)
{
    FieldByIndex(type::ORDER)->SetAsInteger(v);
}

QString TVchDesign::Caption() const
{
    return Name().section(QLatin1Char('|'), 0, 0);
}

QString TVchDesign::Code() const
{
    const QStringList parts = Name().split(QLatin1Char('|'));
    // The code counts only when a third part follows: "Sport|A1|7" gives A1, but "Sport|A1" gives
    // an empty string.
    return parts.size() > 2 ? parts[1] : QString();
}

int TVchDesign::Number() const
{
    const QStringList parts = Name().split(QLatin1Char('|'));
    if (parts.size() < 3)
        return 0;
    bool ok = false;
    // All that follows the second bar is read as the number, so "Sport|A1|7|2" fails on "7|2" and
    // gives 0, as a missing number does.
    const int n = parts.mid(2).join(QLatin1Char('|')).trimmed().toInt(&ok);
    return ok ? n : 0;
}

// ---- features, notes, groups

QString TVchFeatNote::DisplayText()
{
    return QStringLiteral("%1: %2").arg(GetAsString(), Name());
}

void TVchFeatGroup::SetRow(qint64 r)
{
    FieldByIndex(featgroup::ROW)->SetAsInteger(r);
}

TVchFeatGroup *TVchFeature::Group() const
{
    return dynamic_cast<TVchFeatGroup *>(Ref(feat::GROUP));
}

void TVchFeature::SetGroup(TVchFeatGroup *g)
{
    Link(feat::GROUP, g);
}

TVchFeatNote *TVchFeature::Note() const
{
    return dynamic_cast<TVchFeatNote *>(Ref(feat::NOTE));
}

void TVchFeature::SetNote(TVchFeatNote *n)
{
    Link(feat::NOTE, n);
}

QString TVchFeature::DisplayName()
{
    TADObject *note = RefByIndex(feat::NOTE)->Target();
    if (!note)
        return Name();
    return QStringLiteral("%1 (%2)").arg(Name(), note->GetAsString());
}

void TTax::SetValue(double v)
{
    FieldByIndex(tax::VALUE)->SetAsFloat(v);
}

// ---- feature assignments

TVchFeature *TVchAsgFeature::Feature() const
{
    return dynamic_cast<TVchFeature *>(Ref(afeat::FEAT));
}

void TVchAsgFeature::SetFeature(TVchFeature *f)
{
    Link(afeat::FEAT, f);
}

TVehicle *TVchAsgFeature::Vehicle() const
{
    return dynamic_cast<TVehicle *>(Ref(afeat::VCH));
}

void TVchAsgFeature::SetVehicle(TVehicle *v)
{
    Link(afeat::VCH, v);
}

TTax *TVchAsgFeature::Tax() const
{
    return dynamic_cast<TTax *>(Ref(afeat::TAX));
}

void TVchAsgFeature::SetTax(TTax *t)
{
    Link(afeat::TAX, t);
}

double TVchAsgFeature::GetPrice(int index) const
{
    // The range test works because the indexes from PRICE_PRC to MARGIN_DN follow each other, 4 to
    // 8. A field put between them would be let through as a price.
    return index >= afeat::PRICE_PRC && index <= afeat::MARGIN_DN ? Float(index) : 0;
}

void TVchAsgFeature::SetPrice(int index, double value)
{
    SetPriceField(index, value, afeat::PRICE_PRC, afeat::PRICE_NET, afeat::PRICE_GRS, afeat::MARGIN_UP,
                  afeat::MARGIN_DN, -1);
}

// Stores the source's text in upper case and derives the kind from it. For C and K the kind is
// also written to the linked feature, so the feature has to be set before this call. An empty text
// is stored but leaves the kind alone.
void TVchAsgFeature::SetOrigKind(const QString &text)
{
    const QString orig = text.toUpper();
    SetStr(afeat::TYPE_ORIG, orig);
    if (orig.isEmpty())
        return;
    QString kind;
    switch (orig.at(0).unicode()) {
    case 'C':
    case 'K':
        kind = orig.left(1);
        if (auto *ref = RefByIndex(afeat::FEAT); ref->Target())
            static_cast<TVchFeature *>(ref->Target())->SetFeatType(kind);
        break;
    case 'E':
    case 'O':
        kind = QStringLiteral("E");
        break;
    case 'P':
    case 'W':
        // A text with P or W is standard only when it has exactly two letters with S last: "PS"
        // gives S, while "P" and "PSX" give E.
        kind = orig.size() == 2 && orig.at(1) == QLatin1Char('S') ? QStringLiteral("S") : QStringLiteral("E");
        break;
    case 'S':
        kind = QStringLiteral("S");
        break;
    default:
        // An unknown letter is taken as standard equipment, also in the source's kind.
        SetOrigKind(QStringLiteral("S"));
        // The nested call has set both fields; going on would overwrite the kind with an empty
        // string.
        return;
    }
    SetKind(kind);
}

QString TVchAsgFeature::PriceText(int priceType) const
{
    const double gross = Float(afeat::PRICE_GRS);
    if (gross == 0)
        return QStringLiteral("-");
    return PriceNumber(priceType == ptNet ? Float(afeat::PRICE_NET) : gross);
}

QVariant TVchFeatures::GetCalculatedValue(int fieldIndex)
{
    if (fieldIndex != feats::PRICE)
        return TADArray::GetCalculatedValue(fieldIndex);
    double sum = 0;
    // Entries that aren't feature assignments add nothing, and an empty list gives 0.
    for (int i = 0; i < Count(); ++i)
        if (auto *item = dynamic_cast<TVchAsgFeature *>(Items(i)))
            sum += item->GetPrice(afeat::PRICE_GRS);
    return sum;
}

// ---- vehicle

TVchBrand *TVehicle::Brand() const
{
    return dynamic_cast<TVchBrand *>(Ref(vch::BRAND));
}
TVchModel *TVehicle::Model() const
{
    return dynamic_cast<TVchModel *>(Ref(vch::MODEL));
}
TVchModelYear *TVehicle::ModelYear() const
{
    return dynamic_cast<TVchModelYear *>(Ref(vch::MODELYEAR));
}
TVchMotor *TVehicle::Motor() const
{
    return dynamic_cast<TVchMotor *>(Ref(vch::MOTOR));
}
TVchType *TVehicle::VehicleType() const
{
    return dynamic_cast<TVchType *>(Ref(vch::TYPE));
}
TVchDesign *TVehicle::Design() const
{
    return dynamic_cast<TVchDesign *>(Ref(vch::DESIGN));
}
TVchFeatures *TVehicle::Features() const
{
    return dynamic_cast<TVchFeatures *>(Ref(vch::FEATURES));
}
TKsh *TVehicle::Ksh() const
{
    return dynamic_cast<TKsh *>(Ref(vch::KSH));
}
TTax *TVehicle::Tax() const
{
    return dynamic_cast<TTax *>(Ref(vch::TAX));
}
TTax *TVehicle::RegTaxTax() const
{
    return dynamic_cast<TTax *>(Ref(vch::REGTAX_TAX));
}
void TVehicle::SetBrand(TVchBrand *o)
{
    Link(vch::BRAND, o);
}
void TVehicle::SetModel(TVchModel *o)
{
    Link(vch::MODEL, o);
}
void TVehicle::SetModelYear(TVchModelYear *o)
{
    Link(vch::MODELYEAR, o);
}
void TVehicle::SetMotor(TVchMotor *o)
{
    Link(vch::MOTOR, o);
}
void TVehicle::SetVehicleType(TVchType *o)
{
    Link(vch::TYPE, o);
}
void TVehicle::SetDesign(TVchDesign *o)
{
    Link(vch::DESIGN, o);
}
void TVehicle::SetFeatures(TVchFeatures *o)
{
    Link(vch::FEATURES, o);
}
void TVehicle::SetKsh(TKsh *o)
{
    Link(vch::KSH, o);
}
void TVehicle::SetTax(TTax *o)
{
    Link(vch::TAX, o);
}
void TVehicle::SetRegTaxTax(TTax *o)
{
    Link(vch::REGTAX_TAX, o);
}

double TVehicle::GetPrice(int index) const
{
    // The indexes are listed one by one because 14, between the registration tax and the margins,
    // is a reference and not a number.
    switch (index) {
    case vch::PRICE_PRC:
    case vch::PRICE_NET:
    case vch::PRICE_GRS:
    case vch::PRICE_REGTAX:
    case vch::MARGIN_UP:
    case vch::MARGIN_DN:
        return Float(index);
    default:
        return 0;
    }
}

void TVehicle::SetPrice(int index, double value)
{
    SetPriceField(index, value, vch::PRICE_PRC, vch::PRICE_NET, vch::PRICE_GRS, vch::MARGIN_UP, vch::MARGIN_DN,
                  vch::PRICE_REGTAX);
}

int TVehicle::Kind() const
{
    const int pos = IndexOfText(Str(vch::KIND), VehicleKindTexts(), itUpperCase | itContains);
    return pos == 2 || pos == 3 ? vkCommercial : vkPassenger;
}

QString TVehicle::KindName() const
{
    return VehicleKindTexts()[Kind() == vkCommercial ? 2 : 0];
}

void TVehicle::SetKind(int kind)
{
    SetStr(vch::KIND, kind == vkCommercial ? QStringLiteral("1") : QStringLiteral("0"));
}

void TVehicle::SetKindText(const QString &text)
{
    const int pos = IndexOfText(text, VehicleKindTexts(), itUpperCase | itContains);
    // Unlike Kind, which reads an unknown text as a passenger car, this leaves the stored kind as
    // it was.
    if (pos < 0)
        return;
    SetKind(pos >= 2 ? vkCommercial : vkPassenger);
}

QString TVehicle::PriceText(int priceType) const
{
    const double gross = Float(vch::PRICE_GRS);
    if (gross == 0)
        return QStringLiteral("-");
    double price = priceType == ptNet ? Float(vch::PRICE_NET) : gross;
    // The tax is added before rounding, to the net as well as the gross price. A passenger car
    // with gross 1000000.25 and tax 45000.25 shows 1045001, where rounding each part first would
    // give 1045000.
    if (KindHasRegTax(Kind()))
        price += Float(vch::PRICE_REGTAX);
    // Whole forints, halves away from zero.
    return QString::number(std::llround(price));
}

} // namespace nuxo
