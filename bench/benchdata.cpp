/*
 * Writes a query reply as JSON text by plain concatenation. One table of columns drives both
 * halves: its first entries become the header, and the same entries then decide by kind, or for a
 * few columns by position, how a cell is made. The random draws come from one generator in a set
 * order, so adding, dropping or moving a draw changes the values made after it.
 */
#include "benchdata.h"

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// 20 columns: 7 texts, 5 integers, 4 numbers, 4 dates; about one value in ten is null.
struct ColumnSpec
{
    const char *name;
    const char *kind;
    int size;
};

// Positions count: MakeDataSetReply picks 0 (ids), 3 (cities) and 7 (notes) by index, and its
// clamp to 20 has to match the number of entries.
const ColumnSpec columnSpecs[] = {
    {"id", "INTEGER", 10},      {"code", "CHAR", 20},    {"name", "CHAR", 60},   {"city", "CHAR", 40},
    {"qty", "INTEGER", 10},     {"price", "FLOAT", 15},  {"created", "DATE", 7}, {"note", "CHAR", 200},
    {"brand_id", "INTEGER", 6}, {"vat", "FLOAT", 5},     {"changed", "DATE", 7}, {"plate", "CHAR", 12},
    {"site_id", "INTEGER", 6},  {"amount", "FLOAT", 15}, {"due", "DATE", 7},     {"status", "CHAR", 1},
    {"user_id", "INTEGER", 10}, {"rate", "FLOAT", 10},   {"closed", "DATE", 7},  {"vin", "CHAR", 17},
};

const char *const words[] = {"Kovács", "Szabó",  "Tóth",    "Nagy",    "Horváth", "Varga",
                             "Kiss",   "Molnár", "Németh",  "Farkas",  "Balogh",  "Papp",
                             "Takács", "Juhász", "Lakatos", "Mészáros"};
const char *const cities[] = {"Budapest", "Debrecen", "Szeged",      "Miskolc",
                              "Pécs",     "Győr",     "Nyíregyháza", "Kecskemét"};

} // namespace

QByteArray MakeDataSetReply(int rows, int columns)
{
    columns = std::clamp(columns, 1, 20);
    QRandomGenerator random(20240301);
    QByteArray text;
    // The product is taken in qsizetype: 10,000,000 rows make 3,000,000,000 bytes, more than an
    // int holds.
    text.reserve(qsizetype(rows) * 300 + 4096);
    text += "{\"result\":{\"cols\":[";
    bool first = true;
    for (const ColumnSpec &c : columnSpecs) {
        if (&c - columnSpecs == columns)
            break;
        if (!first)
            text += ',';
        first = false;
        text += "{\"name\":\"" + QByteArray(c.name) + "\",\"kind\":\"" + c.kind +
                "\",\"size\":" + QByteArray::number(c.size) + '}';
    }
    text += "],\"rows\":[";
    // Ids are 1 to rows, each used once but shuffled, so that the first column does not arrive
    // sorted. rows must not be negative; 0 gives an empty list.
    std::vector<int> ids(static_cast<size_t>(rows));
    std::iota(ids.begin(), ids.end(), 1);
    std::shuffle(ids.begin(), ids.end(), random);
    // Days stop at 28, so that a drawn February still makes a real date.
    const auto date = [&](bool withTime) {
        QByteArray d = QByteArray::number(2015 + random.bounded(10)) + '-' +
                       QByteArray::number(1 + random.bounded(12)).rightJustified(2, '0') + '-' +
                       QByteArray::number(1 + random.bounded(28)).rightJustified(2, '0');
        if (withTime)
            d += ' ' + QByteArray::number(random.bounded(24)).rightJustified(2, '0') + ':' +
                 QByteArray::number(random.bounded(60)).rightJustified(2, '0') + ':' +
                 QByteArray::number(random.bounded(60)).rightJustified(2, '0');
        else
            d += " 00:00:00";
        return '"' + d + '"';
    };
    for (int r = 0; r < rows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < columns; ++c) {
            if (c)
                text += ',';
            // The id is never null; c is tested first, so column 0 uses up no draw here.
            if (c != 0 && random.bounded(10) == 0) {
                text += "null";
                continue;
            }
            const QByteArray kind = columnSpecs[c].kind;
            // Column 0 is tested before its kind, or the INTEGER branch would give it random
            // numbers with repeats. The note's inner quotes are written escaped, so a reader has
            // to undo escapes too.
            if (c == 0)
                text += QByteArray::number(ids[size_t(r)]);
            else if (kind == "INTEGER")
                text += QByteArray::number(random.bounded(100000));
            else if (kind == "FLOAT")
                text += QByteArray::number(random.bounded(10000000) / 100.0, 'f', 2);
            else if (kind == "DATE")
                text += date(random.bounded(2) == 0);
            else if (c == 7)
                text += QByteArray("\"") + words[random.bounded(16)] + ' ' + words[random.bounded(16)] +
                        " megjegyzés \\\"" + QByteArray::number(r) + "\\\" sor\"";
            else if (c == 3)
                text += QByteArray("\"") + cities[random.bounded(8)] + '"';
            else
                text += QByteArray("\"") + words[random.bounded(16)] + '-' +
                        QByteArray::number(random.bounded(1000000)) + '"';
        }
        text += ']';
    }
    text += "],\"rowcount\":" + QByteArray::number(rows) + "},\"error\":null}";
    return text;
}
