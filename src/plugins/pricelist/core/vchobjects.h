#pragma once
// The vehicle range as data objects: makes, models, model years, motors, types, designs,
// features and their assignments to vehicles, the vehicles with their prices, and the master
// data they point at (taxes, KSH numbers, fuels). The same classes are filled from a
// price-list workbook, from the dealer database and from exchange files; objects of two
// ranges are paired by their object names, made of the fields flagged ffName.

#include "plugins/pricelist/ade/adecore.h"

#include <QStringList>

namespace nuxo {

using ade::TADArray;
using ade::TADObject;

// Logical table indexes.
namespace tbl {
constexpr int VEHICLE = 1, BRAND = 2, MODEL = 3, MODELYEAR = 4, MOTOR = 5, TYPE = 6, DESIGN = 7, FEATURE = 8,
              AFEATURE = 9, FEATURES = 10, FEAT_NOTE = 11, FEAT_GROUP = 12, TAX = 13, KSH = 14, FUEL = 15,
              CARPET_PATTERN = 16, CARPET_COLOR = 17, EXTERNALCOLOR = 18;
}

// Logical field indexes, one namespace per table.
namespace vch {
constexpr int ID = 1, BRAND = 2, MODEL = 3, MODELYEAR = 4, MOTOR = 5, DESIGN = 6, TYPE = 7, FEATURES = 8,
              PRICE_PRC = 10, PRICE_NET = 11, PRICE_GRS = 12, PRICE_REGTAX = 13, REGTAX_TAX = 14,
              MARGIN_UP = 15, MARGIN_DN = 16, ORDERABLE = 17, KSH = 18, TAX = 20, KIND = 21, MANUFACTORING_CODE = 22;
}
namespace brand {
constexpr int ID = 1, NAME = 2, DEFAULT = 3, DELETED = 4, FROMSERVICE = 5;
}
namespace model {
constexpr int ID = 1, NAME = 2, BRAND = 3, DELETED = 4, FROMSERVICE = 5, PLFOOTNOTE = 6;
}
namespace modelyear {
constexpr int ID = 0, DELETED = 3, MODEL = 4, STR = 5;
}
namespace motor {
constexpr int ID = 1, TYPE = 2, CCM = 3, LE = 4, KW = 5, FUEL = 6, GEAR = 7, TRANS = 8, BRAND = 9, DELETED = 10,
              FROMSERVICE = 11;
}
namespace type {
constexpr int ID = 1, NAME = 2, BRAND = 3, MODEL = 4, ORDER = 5, ANCESTOR = 6, DELETED = 7, FROMSERVICE = 8;
}
namespace design {
constexpr int ID = 1, NAME = 2, DELETED = 3, FROMSERVICE = 4;
}
namespace feat {
constexpr int ID = 1, NAME = 2, DESC = 3, TYPE = 4, NOTE = 5, GROUP = 6;
}
namespace afeat {
constexpr int ID = 1, VCH = 2, FEAT = 3, PRICE_PRC = 4, PRICE_NET = 5, PRICE_GRS = 6, MARGIN_UP = 7, MARGIN_DN = 8,
              TYPE = 9, TYPE_ORIG = 10, TAX = 11, FEAT_CODE = 12, EOC_CODE = 13, DOE_CODE = 14, VISTA_NAME = 15;
}
namespace feats {
constexpr int VCH_ID = 0, VCH_NAME = 1, FILTER = 2, PRICE = 3;
}
namespace featnote {
constexpr int ID = 1, NAME = 2;
}
namespace featgroup {
constexpr int ID = 1, NAME = 2, ROW = 3;
}
namespace tax {
constexpr int ID = 0, VALUE = 1, DELETED = 2, MAY_RETURN = 3, DIFFERENCE = 4;
}
namespace ksh {
constexpr int ID = 0, TYPE_ID = 1, NUMBER = 2, DESCRIPTION = 3, DELETED = 5;
}
namespace fuel {
constexpr int ID = 0, GUID = 1, DELETED = 2, CODE = 3, NAME = 4;
}

// Price types of PriceText.
enum TPriceType : int { ptGross = 0, ptNet = 1 };

// Vehicle kinds: 0 passenger car ("SZGK"), 1 commercial vehicle ("TGK").
enum TVehicleKind : int { vkPassenger = 0, vkCommercial = 1 };
// Whether a registration tax applies to vehicles of the kind.
bool KindHasRegTax(int kind);

// A margin as a fraction: a stored value of 1 or more is a percentage.
double MarginFraction(double stored);

// Field helpers every class of the range uses.
class TVchObject : public TADObject
{
    ADE_CLASS(TVchObject)
protected:
    QString Str(int index) const;
    void SetStr(int index, const QString &s);
    double Float(int index) const;
    qint64 Int(int index) const;
    void SetFlagField(int index, bool yes);
    TADObject *Ref(int index) const;
    void Link(int index, TADObject *obj);
    // Prices and margins with the margin rules: the logical indexes of purchase, net, gross
    // and the two margins in this table, and of the registration tax (-1 for none).
    void SetPriceField(int index, double value, int prc, int net, int grs, int up, int dn, int regtax);
};

class TVchBrand;
class TVchModel;
class TVchModelYear;
class TVchMotor;
class TVchType;
class TVchDesign;
class TVchFeature;
class TVchFeatures;
class TVchFeatNote;
class TVchFeatGroup;
class TVehicle;
class TTax;
class TKsh;
class TFuel;

class TVchBrand : public TVchObject
{
    ADE_CLASS(TVchBrand)
public:
    QString Name() const { return Str(brand::NAME); }
    void SetName(const QString &s) { SetStr(brand::NAME, s); }
    void SetDefault(bool v) { SetFlagField(brand::DEFAULT, v); }
    void SetDeleted(bool v) { SetFlagField(brand::DELETED, v); }
    void SetFromService(bool v) { SetFlagField(brand::FROMSERVICE, v); }
};

class TVchModel : public TVchObject
{
    ADE_CLASS(TVchModel)
public:
    QString Name() const { return Str(model::NAME); }
    void SetName(const QString &s) { SetStr(model::NAME, s); }
    QString Footnote() const { return Str(model::PLFOOTNOTE); }
    void SetFootnote(const QString &s) { SetStr(model::PLFOOTNOTE, s); }
    TVchBrand *Brand() const;
    void SetBrand(TVchBrand *b);
    void SetDeleted(bool v) { SetFlagField(model::DELETED, v); }
    void SetFromService(bool v) { SetFlagField(model::FROMSERVICE, v); }

    // The model years of this model in the data space, in creation order.
    QList<TVchModelYear *> Years() const;
    // Sets flag 0 to value on every year of the model named like year; whether there was one.
    bool FlagMatchingYear(TVchModelYear *year, int value);
    // The last year of the model whose flag flagIndex equals value, or none.
    TVchModelYear *YearWithFlag(int value, int flagIndex) const;
};

class TVchModelYear : public TVchObject
{
    ADE_CLASS(TVchModelYear)
public:
    QString Text() const { return Str(modelyear::STR); }
    void SetText(const QString &s) { SetStr(modelyear::STR, s); }
    TVchModel *Model() const;
    void SetModel(TVchModel *m);
    void SetDeleted(bool v) { SetFlagField(modelyear::DELETED, v); }
};

class TFuel : public TVchObject
{
    ADE_CLASS(TFuel)
public:
    QVariant GetCalculatedValue(int fieldIndex) override;
    int Code() const { return int(Int(fuel::CODE)); }
    // Codes outside 1 to 9 change nothing.
    void SetCode(int code);
    void SetKind(int kind) { SetCode(kind + 1); }
    void SetDeleted(bool v) { SetFlagField(fuel::DELETED, v); }
};

// The display name of a fuel code, "n/a" outside 1 to 9.
QString FuelName(int code);
// The fuel kind (code - 1) a text names; 0 (petrol) when it names none.
int FuelKindOfText(const QString &text);

class TVchMotor : public TVchObject
{
    ADE_CLASS(TVchMotor)
public:
    QString Name() const { return Str(motor::TYPE); }
    void SetName(const QString &s) { SetStr(motor::TYPE, s); }
    QString Gear() const { return Str(motor::GEAR); }
    void SetGear(const QString &s) { SetStr(motor::GEAR, s.toUpper()); }
    QString Trans() const { return Str(motor::TRANS); }
    void SetTrans(const QString &s) { SetStr(motor::TRANS, s); }
    qint64 PowerLE() const { return Int(motor::LE); }
    void SetPowerLE(qint64 v);
    qint64 PowerKW() const { return Int(motor::KW); }
    void SetPowerKW(qint64 v);
    QString Ccm() const { return Str(motor::CCM); }
    void SetCcm(qint64 v) { SetStr(motor::CCM, QString::number(v)); }
    TFuel *Fuel() const;
    void SetFuel(TFuel *f);
    void SetBrand(TVchBrand *b);
    void SetDeleted(bool v) { SetFlagField(motor::DELETED, v); }
    void SetFromService(bool v) { SetFlagField(motor::FROMSERVICE, v); }
};

class TVchType : public TVchObject
{
    ADE_CLASS(TVchType)
public:
    QString Name() const { return Str(type::NAME); }
    void SetName(const QString &s) { SetStr(type::NAME, s); }
    TVchModel *Model() const;
    void SetModel(TVchModel *m);
    void SetBrand(TVchBrand *b);
    TVchType *Ancestor() const;
    // The type itself clears the ancestor: no type derives from itself.
    void SetAncestor(TVchType *t);
    qint64 Order() const { return Int(type::ORDER); }
    void SetOrder(qint64 v);
    void SetDeleted(bool v) { SetFlagField(type::DELETED, v); }
    void SetFromService(bool v) { SetFlagField(type::FROMSERVICE, v); }
};

class TVchDesign : public TVchObject
{
    ADE_CLASS(TVchDesign)
public:
    QString Name() const { return Str(design::NAME); }
    void SetName(const QString &s) { SetStr(design::NAME, s); }
    // The name's parts: caption|code|number.
    QString Caption() const;
    QString Code() const;
    int Number() const;
    void SetDeleted(bool v) { SetFlagField(design::DELETED, v); }
    void SetFromService(bool v) { SetFlagField(design::FROMSERVICE, v); }
};

class TVchFeatNote : public TVchObject
{
    ADE_CLASS(TVchFeatNote)
public:
    QString Name() const { return Str(featnote::NAME); }
    void SetName(const QString &s) { SetStr(featnote::NAME, s); }
    // "<ID>: <name>"
    QString DisplayText();
};

class TVchFeatGroup : public TVchObject
{
    ADE_CLASS(TVchFeatGroup)
public:
    QString Name() const { return Str(featgroup::NAME); }
    void SetName(const QString &s) { SetStr(featgroup::NAME, s); }
    qint64 Row() const { return Int(featgroup::ROW); }
    void SetRow(qint64 r);
};

class TVchFeature : public TVchObject
{
    ADE_CLASS(TVchFeature)
public:
    QString Name() const { return Str(feat::NAME); }
    void SetName(const QString &s) { SetStr(feat::NAME, s); }
    QString Description() const { return Str(feat::DESC); }
    void SetDescription(const QString &s) { SetStr(feat::DESC, s); }
    QString FeatType() const { return Str(feat::TYPE); }
    void SetFeatType(const QString &s) { SetStr(feat::TYPE, s); }
    TVchFeatGroup *Group() const;
    void SetGroup(TVchFeatGroup *g);
    TVchFeatNote *Note() const;
    void SetNote(TVchFeatNote *n);
    // The name, with " (<note ID>)" when a note is linked.
    QString DisplayName();
};

class TTax : public TVchObject
{
    ADE_CLASS(TTax)
public:
    double Value() const { return Float(tax::VALUE); }
    void SetValue(double v);
};

class TKsh : public TVchObject
{
    ADE_CLASS(TKsh)
public:
    QString Number() const { return Str(ksh::NUMBER); }
    void SetNumber(const QString &s) { SetStr(ksh::NUMBER, s); }
    QString Description() const { return Str(ksh::DESCRIPTION); }
    void SetDescription(const QString &s) { SetStr(ksh::DESCRIPTION, s); }
};

// One feature on one vehicle, with its prices.
class TVchAsgFeature : public TVchObject
{
    ADE_CLASS(TVchAsgFeature)
public:
    TVchFeature *Feature() const;
    void SetFeature(TVchFeature *f);
    TVehicle *Vehicle() const;
    void SetVehicle(TVehicle *v);
    TTax *Tax() const;
    void SetTax(TTax *t);

    // Prices and margins by logical index 4 to 8; other indexes read 0 and write nothing.
    double GetPrice(int index) const;
    void SetPrice(int index, double value);

    QString Kind() const { return Str(afeat::TYPE); }
    void SetKind(const QString &s) { SetStr(afeat::TYPE, s); }
    QString OrigKind() const { return Str(afeat::TYPE_ORIG); }
    // The kind as the source wrote it; its first letter sets the kind.
    void SetOrigKind(const QString &text);
    QString FeatCode() const { return Str(afeat::FEAT_CODE); }
    void SetFeatCode(const QString &s) { SetStr(afeat::FEAT_CODE, s); }
    QString EocCode() const { return Str(afeat::EOC_CODE); }
    void SetEocCode(const QString &s) { SetStr(afeat::EOC_CODE, s); }
    QString DoeCode() const { return Str(afeat::DOE_CODE); }
    void SetDoeCode(const QString &s) { SetStr(afeat::DOE_CODE, s); }
    QString VistaName() const { return Str(afeat::VISTA_NAME); }
    void SetVistaName(const QString &s) { SetStr(afeat::VISTA_NAME, s); }

    bool IsStandard() const { return Kind().startsWith(QLatin1Char('S')); }
    bool IsOptional() const { return Kind().startsWith(QLatin1Char('E')) || Kind().startsWith(QLatin1Char('O')); }
    bool IsKindK() const { return Kind().startsWith(QLatin1Char('K')); }
    bool IsKindC() const { return Kind().startsWith(QLatin1Char('C')); }
    bool IsPackage() const { return OrigKind().startsWith(QLatin1Char('P')); }
    bool IsGroupW() const { return OrigKind().startsWith(QLatin1Char('W')); }

    // "-" without a gross price, otherwise the gross or net price.
    QString PriceText(int priceType) const;
};

// A vehicle's feature assignments; its ID is the vehicle's.
class TVchFeatures : public TADArray
{
    ADE_CLASS(TVchFeatures)
public:
    QVariant GetCalculatedValue(int fieldIndex) override;
    TVchAsgFeature *Item(int i) const { return static_cast<TVchAsgFeature *>(Items(i)); }
};

class TVehicle : public TVchObject
{
    ADE_CLASS(TVehicle)
public:
    TVchBrand *Brand() const;
    TVchModel *Model() const;
    TVchModelYear *ModelYear() const;
    TVchMotor *Motor() const;
    TVchType *VehicleType() const;
    TVchDesign *Design() const;
    TVchFeatures *Features() const;
    TKsh *Ksh() const;
    TTax *Tax() const;
    TTax *RegTaxTax() const;
    void SetBrand(TVchBrand *o);
    void SetModel(TVchModel *o);
    void SetModelYear(TVchModelYear *o);
    void SetMotor(TVchMotor *o);
    void SetVehicleType(TVchType *o);
    void SetDesign(TVchDesign *o);
    void SetFeatures(TVchFeatures *o);
    void SetKsh(TKsh *o);
    void SetTax(TTax *o);
    void SetRegTaxTax(TTax *o);

    // Prices and margins by logical index 10, 11, 12, 13, 15, 16; other indexes read 0 and
    // write nothing.
    double GetPrice(int index) const;
    void SetPrice(int index, double value);

    int Kind() const;
    QString KindName() const;
    void SetKind(int kind);
    // A kind code or name; a text that names no kind changes nothing.
    void SetKindText(const QString &text);
    void SetOrderable(bool yes) { SetFlagField(vch::ORDERABLE, yes); }
    bool Orderable() const { return Str(vch::ORDERABLE) == QLatin1String("Y"); }
    QString ManufacturingCode() const { return Str(vch::MANUFACTORING_CODE); }
    void SetManufacturingCode(const QString &s) { SetStr(vch::MANUFACTORING_CODE, s); }

    // The price as the price list shows it: with the registration tax where the kind has one.
    QString PriceText(int priceType) const;
};

// Declared for carpets and external colours; no data space registers their tables.
class TVchCarpetPattern : public TVchObject
{
    ADE_CLASS(TVchCarpetPattern)
};
class TVchCarpetColor : public TVchObject
{
    ADE_CLASS(TVchCarpetColor)
};
class TVchExternalColor : public TVchObject
{
    ADE_CLASS(TVchExternalColor)
};

// The list IndexOfText reads vehicle kinds from: code and name of each kind.
const QStringList &VehicleKindTexts();

} // namespace nuxo
