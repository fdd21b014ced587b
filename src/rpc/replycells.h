#pragma once
// The rows of a query's reply kept as compactly as they can be read back: one pass
// over the reply text checks it and notes, column by column, each cell's kind and
// either its number or where its text stands in the reply. Texts are not copied (the
// reply is kept instead), so a large result takes little more memory than its reply.
//
// Only replies of the shape the server writes take this way: an object with a null
// `error` and a `result` object whose `cols` come before its `rows`, every row an
// array of plain values (texts, numbers, true, false, null) at least as long as the
// column list, texts in UTF-8. Anything else is left to the general reading.

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace qiro::detail {

// A cell as the scan left it. Kinds are the JSON types: '"' a text (its slot holds
// its offset in the reply and its length), 'e' a text with escapes (the same, read
// through Unescape), 'D' a text that is a date-time as ReadDateTimeText reads it (the
// same as '"'), 'l' a 64-bit integer, 'u' an unsigned one, 'd' a double (the slot
// holds its bits), 't', 'f', 'n'.
struct ReplyCell
{
    char kind = 'n';
    uint64_t slot = 0;
};

// A wall-clock date-time as the server writes it.
struct DateTimeParts
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "yyyy-mm-dd hh:nn:ss" read at its fixed places: false for any other text and for a
// day or time that does not exist (what QDate::isValid says of years 1 to 9999).
// Every date cell of a reply passes here, so the text is checked eight bytes at a
// time: bytes 0-7, 8-15 and 11-18 against the pattern's digits and separators.
inline bool ReadDateTimeText(std::string_view s, DateTimeParts &parts)
{
    if (s.size() != 19)
        return false;
    // Each byte of the pattern ('0' where a digit stands) and which of them are digits.
    static constexpr uint64_t pattern[3] = {0x2D30302D30303030ull,  // "0000-00-"
                                            0x30303A3030203030ull,  // "00 00:00"
                                            0x30303A30303A3030ull}; // "00:00:00"
    static constexpr uint64_t digitBytes[3] = {0x00FFFF00FFFFFFFFull, 0xFFFF00FFFF00FFFFull,
                                               0xFFFF00FFFF00FFFFull};
    static constexpr size_t at[3] = {0, 8, 11};
    uint64_t d[3];
    for (int w = 0; w < 3; ++w) {
        // A digit becomes its value, a matching separator 0; the value of every digit
        // must be at most 9 (adding 6 leaves its high half clear) and every separator 0.
        d[w] = qFromLittleEndian<quint64>(s.data() + at[w]) ^ pattern[w];
        if (((d[w] & ~digitBytes[w]) | ((d[w] | (d[w] + 0x0606060606060606ull)) & 0xF0F0F0F0F0F0F0F0ull)) != 0)
            return false;
    }
    const auto digit = [&d](int w, int k) { return int((d[w] >> (8 * k)) & 0xFF); };
    parts.year = digit(0, 0) * 1000 + digit(0, 1) * 100 + digit(0, 2) * 10 + digit(0, 3);
    parts.month = digit(0, 5) * 10 + digit(0, 6);
    parts.day = digit(1, 0) * 10 + digit(1, 1);
    parts.hour = digit(1, 3) * 10 + digit(1, 4);
    parts.minute = digit(1, 6) * 10 + digit(1, 7);
    parts.second = digit(2, 6) * 10 + digit(2, 7);
    static constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (parts.year == 0 || parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.hour > 23 ||
        parts.minute > 59 || parts.second > 59)
        return false;
    if (parts.day <= monthDays[parts.month - 1])
        return true;
    // Only the 29th of February of a leap year is left.
    const bool leap = (parts.year % 4 == 0 && parts.year % 100 != 0) || parts.year % 400 == 0;
    return parts.month == 2 && parts.day == 29 && leap;
}

class ReplyCells
{
public:
    ~ReplyCells();
    ReplyCells(const ReplyCells &) = delete;
    ReplyCells &operator=(const ReplyCells &) = delete;

    // The cells of a reply of the common shape; null for any other reply (including
    // a broken one), which the general reading then takes.
    static std::shared_ptr<const ReplyCells> Scan(const QByteArray &reply);

    int RowCount() const { return m_rowCount; }
    int ColumnCount() const { return int(m_columns.size()); }
    ReplyCell Cell(int row, int column) const
    {
        const Block &block = *m_columns[size_t(column)][size_t(row) >> m_shift];
        const size_t i = size_t(row) & m_mask;
        return ReplyCell{char(block.kinds[i]), block.values[i]};
    }
    // Calls each(cell) for the cells of a column in row order: cheaper than a Cell for
    // every row, as the cells of one block lie side by side.
    template <class Each> void EachCell(int column, Each each) const
    {
        size_t left = size_t(m_rowCount);
        for (const Block *block : m_columns[size_t(column)]) {
            const size_t n = std::min(left, m_mask + 1);
            for (size_t i = 0; i < n; ++i)
                each(ReplyCell{char(block->kinds[i]), block->values[i]});
            left -= n;
        }
    }
    // The bytes of a text cell as they stand between its quotes.
    std::string_view RawText(ReplyCell cell) const
    {
        return std::string_view(m_text.constData() + (cell.slot >> 32), size_t(uint32_t(cell.slot)));
    }
    // The text of the `cols` member.
    std::string_view ColsText() const
    {
        return std::string_view(m_text.constData() + m_colsBegin, m_colsEnd - m_colsBegin);
    }
    // The text of an escaped text cell with its escapes resolved, in a buffer of the
    // calling thread that the next call reuses.
    static std::string_view Unescape(std::string_view raw);

    // The cells of one column for a run of rows: kinds and slots side by side.
    struct Block
    {
        uint64_t *values;
        uint8_t *kinds;
        size_t capacity;
    };

private:
    ReplyCells() = default;
    friend class ReplyScanner;

    QByteArray m_text;
    size_t m_colsBegin = 0;
    size_t m_colsEnd = 0;
    int m_rowCount = 0;
    unsigned m_shift = 16;
    size_t m_mask = 0xFFFF;
    std::vector<std::vector<Block *>> m_columns;
};

} // namespace qiro::detail
