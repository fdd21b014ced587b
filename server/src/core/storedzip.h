#pragma once
// A ZIP package whose entries are stored uncompressed, in the order given: what the
// reference server needs to write the office documents and templates it hands out.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace qiro::server {

QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>> &entries);

} // namespace qiro::server
