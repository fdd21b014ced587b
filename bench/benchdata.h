#pragma once
// The reply of a query with many rows, as the server sends it: 20 columns (7 texts,
// 5 integers, 4 numbers, 4 dates), about one value in ten null, from a fixed seed.

#include <QByteArray>

QByteArray MakeDataSetReply(int rows, int columns = 20);
