#pragma once
// The statements of a catalogue type's equipment on its working copy: the assignments of one
// kind (with the catalogue's names, notes and codes where the assignment has none), one
// assignment of an option, and the catalogue options still available to the type by the
// filter of the equipment page. All values are bound: :phead_id, :poptions_type, :poptions_id.

#include <QString>

namespace qiro::vhc {

// The filter of the available options: series and extras, colours, upholstery, all.
enum class TNcarOptionFilter
{
    SeriesAndExtras = 0,
    Colours = 1,
    Upholstery = 2,
    All = 3
};

QString BuildTypeOptionsTmpSql();
QString BuildTypeOptionTmpRowSql();
// With the colour and trim combination the upholstery filter lists every option.
QString BuildAvailableTypeOptionsSql(TNcarOptionFilter filter, bool colourTrimCombination);

} // namespace qiro::vhc
