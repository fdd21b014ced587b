#pragma once
// The option lists of a new vehicle's colours, upholsteries and extras, as the pickers read
// them: with a basic type, the type's priced options of the kind; without one, every option
// of the kind at no price; with a deal, only the options the deal does not have yet. The
// kind, the type and the deal reach the server as named parameters. Qt Core only.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace qiro::vhc {

struct TNcarOptionsSelect
{
    QString sql;
    QList<QPair<QString, QVariant>> params;
};

// kind: "C" colour, "K" upholstery, "E" extra.
TNcarOptionsSelect BuildNcarOptionsSelect(const QString &kind, int basicTypeId, const QString &basicDataId);

// The options an order may still take (the equipment page's available list): with a basic
// type its priced options other than colours, upholsteries and series; without one every
// option other than colours and upholsteries at no price; with a head id only those the
// head has no row of. Deleted options never.
TNcarOptionsSelect BuildNcarOrderOptionsSelect(int basicTypeId, int headId);
// Every column of the temporary option rows of a kind of an order head.
TNcarOptionsSelect BuildNcarOptionsPriceTmpSelect(const QString &kind, int headId);
// The colour rows of an order head, each with the upholstery row of its position (as
// CARPET_ columns, empty when it has none), by position.
TNcarOptionsSelect BuildNcarMultipleColourSelect(int headId);

} // namespace qiro::vhc
