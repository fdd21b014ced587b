#pragma once
// The readable description of an EDIFACT import job of the server: what the job imported,
// one kind a line, with the message version of each kind.

#include <QString>
#include <QStringList>

namespace qiro::exchange {

// The captions the description is made of, as the job log shows them.
struct TEdifactJobCaptions
{
    // The parts import's caption and its two modes.
    QString parts, full, amendment;
    // Labour, service menus, parts billing, VISTA, vehicle billing.
    QStringList kinds;
};

// A job of the generic file-format runner (a format head id) is described by its format's
// name. Otherwise the options hold seven comma-separated flags (parts, parts full, labour,
// service menus, parts billing, VISTA, vehicle billing) and the versions the same places,
// split at ";": each set flag gives its caption and the version of its place; the parts
// line says "Full" with version 1 or "Amendment" with version 0. Options of another shape
// describe nothing.
QString EdifactJobDescription(const QString &options, const QString &versions, const QString &formatHeadId,
                              const QString &formatName, const TEdifactJobCaptions &captions);

} // namespace qiro::exchange
