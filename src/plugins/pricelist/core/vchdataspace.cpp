/*
 * Builds the schema of the price list's vehicle data: while a data space is being constructed,
 * each table is registered with its object class and the list of its fields. A field that points
 * at another object names that object's class and a relation class, so tables are joined through
 * classes and not through table ids. The main path runs from a vehicle to its feature collection,
 * on through a filter to the assigned features, and from each of those to the feature itself and
 * back to the vehicle. In each table the first field carries ffKey, and at least one field carries
 * ffName.
 */
#include "plugins/pricelist/core/vchdataspace.h"

#include "plugins/pricelist/core/vchobjects.h"

namespace nuxo {

using namespace ade;

ADE_DEFINE_CLASS(TVchDataSpace, TActiveDataSpace, nullptr)

TVchDataSpace::TVchDataSpace()
{
    // Runs in the constructor body, when the base class is complete and can take registrations. An
    // override in a class derived from this one would not be reached from here, because during
    // construction calls resolve to this class.
    DefineTables();
}

namespace {

// Joins up to three field flags into one value. The unused arguments default to 0, which leaves an
// OR unchanged, so F(ffReference, ffArray) gives exactly those two bits. The cast is there because
// | promotes its operands to int.
constexpr quint16 F(quint16 a, quint16 b = 0, quint16 c = 0)
{
    return quint16(a | b | c);
}

// Shortens the class column of the tables below. The result is the address of the descriptor that
// StaticClass() refers to, so the table only borrows it. T has to be a complete type here, not
// just a forward declaration.
template <class T> const TADClass *C()
{
    return &T::StaticClass();
}

// The relation class of a link to one object. The two other kinds used below, TADR_MoreToThis and
// TADR_Filter, occur once each and are written out in full.
const TADClass *MD()
{
    return &TADR_MasterDetail::StaticClass();
}

} // namespace

// Field entries are positional: id, stored name, flags, linked class, relation class, value type,
// two numbers and a bool. The linked class and the relation class have the same pointer type, so
// swapping them compiles without complaint. They go together: both are set for a link and both are
// null for a plain value. A new link also needs a table registered here for the class it names, as
// every present link has.
void TVchDataSpace::DefineTables()
{
    // Registered first although the classes it links to get their tables later. No order could
    // avoid that, since vehicle, feature collection and assigned feature refer to each other in a
    // circle. A vehicle takes its name from model, model year, type, design and motor; the brand
    // link is left out of the name and carries ffNotCompared. VCH_REGTAX_TAX and VCH_TAX are
    // separate links to the same class, TTax.
    RegisterTable({tbl::VEHICLE, "VEHICLE", C<TVehicle>()},
                  {
                      {vch::ID, "VCH_ID", ffKey, nullptr, nullptr, lfInteger, 0, 0, false},
                      {vch::BRAND, "VCH_BRAND_ID", ffNotCompared, C<TVchBrand>(), MD(), lfInteger, 0, 0, false},
                      {vch::MODEL, "VCH_MODEL_ID", ffName, C<TVchModel>(), MD(), lfInteger, 0, 0, false},
                      {vch::MODELYEAR, "VCH_MODELYEAR_ID", ffName, C<TVchModelYear>(), MD(), lfInteger, 0, 0, true},
                      {vch::TYPE, "VCH_TYPE_ID", ffName, C<TVchType>(), MD(), lfInteger, 0, 0, false},
                      {vch::DESIGN, "VCH_DESIGN_ID", ffName, C<TVchDesign>(), MD(), lfInteger, 0, 0, false},
                      {vch::MOTOR, "VCH_MOTOR_ID", ffName, C<TVchMotor>(), MD(), lfInteger, 0, 0, false},
                      {vch::FEATURES, "VCH_FEATURES", F(ffReference, ffArray), C<TVchFeatures>(),
                       C<TADR_MoreToThis>(), lfInteger, 0, 0, false},
                      {vch::PRICE_PRC, "VCH_PRICE_PRC", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {vch::PRICE_NET, "VCH_PRICE_NET", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {vch::PRICE_GRS, "VCH_PRICE_GRS", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {vch::PRICE_REGTAX, "VCH_PRICE_REGTAX", 0, nullptr, nullptr, lfFloat, 13, 2, true},
                      {vch::REGTAX_TAX, "VCH_REGTAX_TAX", ffNotCompared, C<TTax>(), MD(), lfInteger, 5, 0, true},
                      {vch::MARGIN_UP, "VCH_PRICE_MARGIN_UP", 0, nullptr, nullptr, lfFloat, 4, 6, false},
                      {vch::MARGIN_DN, "VCH_PRICE_MARGIN_DN", 0, nullptr, nullptr, lfFloat, 4, 6, false},
                      {vch::ORDERABLE, "VCH_ORDERABLE", ffNotCompared, nullptr, nullptr, lfString, 1, 0, false},
                      {vch::KSH, "VCH_KSH", ffNotCompared, C<TKsh>(), MD(), lfInteger, 10, 0, true},
                      {vch::TAX, "VCH_TAX", ffNotCompared, C<TTax>(), MD(), lfInteger, 5, 0, true},
                      {vch::KIND, "VCH_KIND", 0, nullptr, nullptr, lfString, 10, 0, false},
                      {vch::MANUFACTORING_CODE, "VCH_MANUFACTORING_CODE", 0, nullptr, nullptr, lfString, 30, 0, true},
                  });
    RegisterTable({tbl::FEAT_NOTE, "FEAT_NOTE", C<TVchFeatNote>()},
                  {
                      {featnote::ID, "FEAT_NOTE_ID", ffKey, nullptr, nullptr, lfInteger, 0, 0, true},
                      {featnote::NAME, "FEAT_NOTE_NAME", ffName, nullptr, nullptr, lfString, 0, 0, true},
                  });
    // Reached from FEAT_FEAT_GROUP_ID, as the note table above is from FEAT_FEAT_NOTE_ID. Both of
    // those links carry ffExternal.
    RegisterTable({tbl::FEAT_GROUP, "FEAT_GROUP", C<TVchFeatGroup>()},
                  {
                      {featgroup::ID, "FEAT_GROUP_ID", ffKey, nullptr, nullptr, lfInteger, 0, 0, true},
                      {featgroup::NAME, "FEAT_GROUP_NAME", ffName, nullptr, nullptr, lfString, 0, 0, true},
                      {featgroup::ROW, "FEAT_GROUP_ROW", 0, nullptr, nullptr, lfInteger, 0, 0, true},
                  });
    RegisterTable({tbl::BRAND, "BRAND", C<TVchBrand>()},
                  {
                      {brand::ID, "BRAND_ID", ffKey, nullptr, nullptr, lfInteger, 0, 0, false},
                      {brand::NAME, "BRAND_NAME", ffName, nullptr, nullptr, lfString, 30, 0, false},
                      {brand::DEFAULT, "BRAND_DEFAULT", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {brand::DELETED, "BRAND_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {brand::FROMSERVICE, "BRAND_FROMSERVICE", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                  });
    // The brand is linked here as well as directly from the vehicle, and both links carry
    // ffNotCompared. MODEL_PLFOOTNOTE is the one field of the schema with ffNotStored.
    RegisterTable({tbl::MODEL, "MODEL", C<TVchModel>()},
                  {
                      {model::ID, "MODEL_ID", ffKey, nullptr, nullptr, lfInteger, 50, 0, false},
                      {model::NAME, "MODEL_NAME", ffName, nullptr, nullptr, lfString, 60, 0, false},
                      {model::BRAND, "MODEL_BRAND", ffNotCompared, C<TVchBrand>(), MD(), lfInteger, 40, 0, true},
                      {model::DELETED, "MODEL_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {model::FROMSERVICE, "MODEL_FROMSERVICE", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {model::PLFOOTNOTE, "MODEL_PLFOOTNOTE", F(ffExternal, ffNotStored), nullptr, nullptr, lfString,
                       600, 0, true},
                  });
    // The name consists of the year text and the model link, so the same text under two models
    // gives two different names. Unlike the model link of TYPE, this one does not carry
    // ffNotCompared.
    RegisterTable({tbl::MODELYEAR, "MODELYEAR", C<TVchModelYear>()},
                  {
                      {modelyear::ID, "MODELYEAR_ID", ffKey, nullptr, nullptr, lfInteger, 10, 0, false},
                      {modelyear::STR, "MODELYEAR_STR", ffName, nullptr, nullptr, lfString, 20, 0, false},
                      {modelyear::DELETED, "MODELYEAR_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {modelyear::MODEL, "MODELYEAR_MODEL_ID", ffName, C<TVchModel>(), MD(), lfInteger, 15, 0, true},
                  });
    // Only MOTOR_TYPE makes up the name. MOTOR_CCM is text while MOTOR_LE and MOTOR_KW are
    // integers, so code that calculates with it has to convert it first. The fuel link has no
    // flags, whereas the brand link carries ffNotCompared.
    RegisterTable({tbl::MOTOR, "MOTOR", C<TVchMotor>()},
                  {
                      {motor::ID, "MOTOR_ID", ffKey, nullptr, nullptr, lfInteger, 30, 0, false},
                      {motor::TYPE, "MOTOR_TYPE", ffName, nullptr, nullptr, lfString, 60, 0, false},
                      {motor::CCM, "MOTOR_CCM", ffNotCompared, nullptr, nullptr, lfString, 60, 0, false},
                      {motor::LE, "MOTOR_LE", ffNotCompared, nullptr, nullptr, lfInteger, 60, 0, false},
                      {motor::KW, "MOTOR_KW", ffNotCompared, nullptr, nullptr, lfInteger, 60, 0, false},
                      {motor::GEAR, "MOTOR_GEAR", ffExternal, nullptr, nullptr, lfString, 60, 0, false},
                      {motor::TRANS, "MOTOR_TRANS", ffExternal, nullptr, nullptr, lfString, 60, 0, false},
                      {motor::FUEL, "MOTOR_FUEL", 0, C<TFuel>(), MD(), lfInteger, 4, 0, false},
                      {motor::BRAND, "MOTOR_BRAND_ID", ffNotCompared, C<TVchBrand>(), MD(), lfInteger, 10, 0, true},
                      {motor::DELETED, "MOTOR_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {motor::FROMSERVICE, "MOTOR_FROMSERVICE", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                  });
    // The key is declared lfVariant, while VCH_DESIGN_ID, which points here, is lfInteger; code
    // handling both should not assume one value type.
    RegisterTable({tbl::DESIGN, "DESIGN", C<TVchDesign>()},
                  {
                      {design::ID, "DESIGN_ID", ffKey, nullptr, nullptr, lfVariant, 0, 0, false},
                      {design::NAME, "DESIGN_NAME", ffName, nullptr, nullptr, lfString, 30, 0, false},
                      {design::DELETED, "DESIGN_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {design::FROMSERVICE, "DESIGN_FROMSERVICE", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0,
                       true},
                  });
    // TYPE_ANCESTOR links back to this same class, so types can form a chain. The brand and model
    // links combine ffName with ffNotCompared: they belong to the name but are marked as left out
    // of comparison.
    RegisterTable({tbl::TYPE, "TYPE", C<TVchType>()},
                  {
                      {type::ID, "TYPE_ID", ffKey, nullptr, nullptr, lfInteger, 30, 0, false},
                      {type::NAME, "TYPE_NAME", ffName, nullptr, nullptr, lfString, 60, 0, false},
                      {type::BRAND, "TYPE_BRAND_ID", F(ffName, ffNotCompared), C<TVchBrand>(), MD(), lfInteger, 0, 0,
                       true},
                      {type::MODEL, "TYPE_MODEL_ID", F(ffName, ffNotCompared), C<TVchModel>(), MD(), lfInteger, 0, 0,
                       true},
                      {type::ANCESTOR, "TYPE_ANCESTOR", ffExternal, C<TVchType>(), MD(), lfInteger, 0, 0, true},
                      {type::ORDER, "TYPE_ORDER", ffExternal, nullptr, nullptr, lfInteger, 0, 0, true},
                      {type::DELETED, "TYPE_DELETED", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                      {type::FROMSERVICE, "TYPE_FROMSERVICE", ffNotCompared, nullptr, nullptr, lfBoolean, 1, 0, true},
                  });
    // The size 700 of FEAT_NAME equals kFeatureNameSize in vartree.h, the longest feature name
    // allowed there. Change the two together, or the limit for workbook names and the field would
    // disagree.
    RegisterTable({tbl::FEATURE, "FEATURE", C<TVchFeature>()},
                  {
                      {feat::ID, "FEAT_ID", ffKey, nullptr, nullptr, lfVariant, 0, 0, false},
                      {feat::NAME, "FEAT_NAME", ffName, nullptr, nullptr, lfString, 700, 0, false},
                      {feat::DESC, "FEAT_FEAT_DESC", 0, nullptr, nullptr, lfString, 1024, 0, true},
                      {feat::TYPE, "FEAT_TYPE", ffNotCompared, nullptr, nullptr, lfString, 1, 0, false},
                      {feat::NOTE, "FEAT_FEAT_NOTE_ID", ffExternal, C<TVchFeatNote>(), MD(), lfVariant, 0, 0, true},
                      {feat::GROUP, "FEAT_FEAT_GROUP_ID", ffExternal, C<TVchFeatGroup>(), MD(), lfVariant, 0, 0, true},
                  });
    // Ties one feature to one vehicle and holds the prices, margins and codes of that pairing, so
    // the same feature can cost differently on two vehicles. Both links form the name, and only
    // the vehicle link is marked ffMaster.
    RegisterTable({tbl::AFEATURE, "AFEATURE", C<TVchAsgFeature>()},
                  {
                      {afeat::ID, "AFEAT_ID", ffKey, nullptr, nullptr, lfVariant, 0, 0, false},
                      {afeat::FEAT, "AFEAT_FEAT_ID", ffName, C<TVchFeature>(), MD(), lfVariant, 0, 0, false},
                      {afeat::VCH, "AFEAT_VCH_ID", F(ffMaster, ffName), C<TVehicle>(), MD(), lfVariant, 0, 0, false},
                      {afeat::PRICE_PRC, "AFEAT_PRICE_PRC", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {afeat::PRICE_NET, "AFEAT_PRICE_NET", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {afeat::PRICE_GRS, "AFEAT_PRICE_GRS", 0, nullptr, nullptr, lfFloat, 18, 2, false},
                      {afeat::MARGIN_UP, "AFEAT_PRICE_MARGIN_UP", 0, nullptr, nullptr, lfFloat, 4, 6, false},
                      {afeat::MARGIN_DN, "AFEAT_PRICE_MARGIN_DN", 0, nullptr, nullptr, lfFloat, 4, 6, false},
                      {afeat::EOC_CODE, "AFEAT_EOC_CODE", 0, nullptr, nullptr, lfString, 50, 0, true},
                      {afeat::DOE_CODE, "AFEAT_DOE_CODE", 0, nullptr, nullptr, lfString, 50, 0, true},
                      {afeat::VISTA_NAME, "AFEAT_VISTA_NAME", 0, nullptr, nullptr, lfString, 50, 0, true},
                      {afeat::FEAT_CODE, "AFEAT_FEAT_CODE", 0, nullptr, nullptr, lfString, 30, 0, true},
                      {afeat::TAX, "AFEAT_TAX_ID", ffReference, C<TTax>(), MD(), lfInteger, 15, 0, true},
                      {afeat::TYPE, "AFEAT_TYPE", 0, nullptr, nullptr, lfString, 1, 0, false},
                      {afeat::TYPE_ORIG, "AFEAT_TYPE_ORIG", ffExternal, nullptr, nullptr, lfString, 3, 0, true},
                  });
    // The target of VCH_FEATURES. Its key is named after the vehicle's id, and the assigned
    // features are reached through FEATS_FILTER, a TADR_Filter link to TVchAsgFeature, not through
    // a list of ids. FEATS_PRICE is flagged ffCalculated.
    RegisterTable({tbl::FEATURES, "FEATURES", C<TVchFeatures>()},
                  {
                      {feats::VCH_ID, "FEATS_VCH_ID", ffKey, nullptr, nullptr, lfVariant, 0, 0, false},
                      {feats::VCH_NAME, "FEATS_VCH_NAME", F(ffExternal, ffName), nullptr, nullptr, lfString, 0, 0, true},
                      {feats::FILTER, "FEATS_FILTER", F(ffReference, ffFilter), C<TVchAsgFeature>(), C<TADR_Filter>(),
                       lfVariant, 0, 0, false},
                      {feats::PRICE, "FEATS_PRICE", ffCalculated, nullptr, nullptr, lfVariant, 0, 0, false},
                  });
    // Number and description together form the name. KSH_TYPE_ID is a plain integer without a
    // linked class, so it cannot be followed as a link. KSH_DELETED is a one-character string,
    // unlike the lfBoolean deletion marks of the brand and model tables.
    RegisterTable({tbl::KSH, "KSH", C<TKsh>()},
                  {
                      {ksh::ID, "KSH_ID", ffKey, nullptr, nullptr, lfInteger, 15, 0, false},
                      {ksh::TYPE_ID, "KSH_TYPE_ID", 0, nullptr, nullptr, lfInteger, 15, 0, false},
                      {ksh::NUMBER, "KSH_NUMBER", ffName, nullptr, nullptr, lfString, 20, 0, true},
                      {ksh::DESCRIPTION, "KSH_DESCRIPTION", ffName, nullptr, nullptr, lfString, 60, 0, true},
                      {ksh::DELETED, "KSH_DELETED", ffNotCompared, nullptr, nullptr, lfString, 1, 0, true},
                  });
    // The name is the numeric TAX_VALUE, so two taxes with an equal value also share their name
    // and need the key to tell them apart.
    RegisterTable({tbl::TAX, "TAX", C<TTax>()},
                  {
                      {tax::ID, "TAX_ID", ffKey, nullptr, nullptr, lfInteger, 15, 0, false},
                      {tax::VALUE, "TAX_VALUE", ffName, nullptr, nullptr, lfFloat, 5, 2, false},
                      {tax::MAY_RETURN, "TAX_MAY_RETURN", ffNotCompared, nullptr, nullptr, lfString, 1, 0, true},
                      {tax::DIFFERENCE, "TAX_DIFFERENCE", ffNotCompared, nullptr, nullptr, lfString, 1, 0, true},
                      {tax::DELETED, "TAX_DELETED", ffNotCompared, nullptr, nullptr, lfString, 1, 0, true},
                  });
    // FUEL_NAME needs all three arguments of F: it is external, calculated and part of the name.
    // FUEL_CODE is part of the name too, but carries neither of the other two flags.
    RegisterTable({tbl::FUEL, "FUEL", C<TFuel>()},
                  {
                      {fuel::ID, "FUEL_ID", ffKey, nullptr, nullptr, lfInteger, 30, 0, false},
                      {fuel::NAME, "FUEL_NAME", F(ffExternal, ffCalculated, ffName), nullptr, nullptr, lfString, 40, 0,
                       false},
                      {fuel::GUID, "FUEL_GUID", 0, nullptr, nullptr, lfString, 20, 0, false},
                      {fuel::CODE, "FUEL_CODE", ffName, nullptr, nullptr, lfInteger, 6, 0, false},
                      {fuel::DELETED, "FUEL_DELETED", 0, nullptr, nullptr, lfBoolean, 1, 0, true},
                  });
}

} // namespace nuxo
