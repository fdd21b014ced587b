#pragma once
// A query of the parts windows on the session's application connection, with the data
// source its grid or lookup shows.

#include <memory>

class QObject;
class TDataSource;
class TZRpcClientDBQuery;

std::unique_ptr<TZRpcClientDBQuery> NewPartsQuery(QObject *owner, std::unique_ptr<TDataSource> &source);

// The statistical code type of the slow-moving status (code "HOSPICE"), read once and
// kept for the session; 0 when the system has none.
int HospiceStatcodeTypeId();
