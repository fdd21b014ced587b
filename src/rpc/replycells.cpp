#include "rpc/replycells.h"

#include "base/rpcmessage.h"

#include <QMutex>

#include <simdjson.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <new>

namespace qiro::detail {

namespace {

constexpr unsigned ReplyCellsFullShift = 16;
constexpr size_t ReplyCellsFullBlock = size_t(1) << ReplyCellsFullShift;

ReplyCells::Block *replyCellsNewBlock(size_t capacity)
{
    // One allocation: the block's header, then its slots, then its kinds.
    const size_t bytes = sizeof(ReplyCells::Block) + capacity * (sizeof(uint64_t) + 1);
    void *memory = ::operator new(bytes);
    auto *block = static_cast<ReplyCells::Block *>(memory);
    block->values = reinterpret_cast<uint64_t *>(static_cast<char *>(memory) + sizeof(ReplyCells::Block));
    block->kinds = reinterpret_cast<uint8_t *>(block->values + capacity);
    block->capacity = capacity;
    return block;
}

// Full blocks let go by one result, kept for the next: filling memory already in use
// spares the system handing out fresh pages, which costs more than the filling.
class ReplyCellsSpareBlocks
{
public:
    static ReplyCells::Block *take(size_t capacity)
    {
        if (capacity == ReplyCellsFullBlock) {
            ReplyCellsSpareBlocks &self = instance();
            QMutexLocker locker(&self.m_lock);
            if (!self.m_blocks.empty()) {
                ReplyCells::Block *block = self.m_blocks.back();
                self.m_blocks.pop_back();
                return block;
            }
        }
        return replyCellsNewBlock(capacity);
    }
    static void give(ReplyCells::Block *block)
    {
        if (block->capacity == ReplyCellsFullBlock) {
            ReplyCellsSpareBlocks &self = instance();
            QMutexLocker locker(&self.m_lock);
            if (self.m_blocks.size() < MaxKept) {
                self.m_blocks.push_back(block);
                return;
            }
        }
        ::operator delete(block);
    }

private:
    // 256 MB: the cells of a million rows of twenty columns.
    static constexpr size_t MaxKept = (size_t(256) << 20) / (ReplyCellsFullBlock * 9);
    static ReplyCellsSpareBlocks &instance()
    {
        // Never destroyed: results that outlive the statics still give their blocks back.
        static ReplyCellsSpareBlocks *const spare = new ReplyCellsSpareBlocks;
        return *spare;
    }
    QMutex m_lock;
    std::vector<ReplyCells::Block *> m_blocks;
};

// Eight bytes at a time: whether any of them is the byte c, or below 0x20.
inline uint64_t replyCellsHasByte(uint64_t word, uint8_t c)
{
    const uint64_t x = word ^ (0x0101010101010101ull * c);
    return (x - 0x0101010101010101ull) & ~x & 0x8080808080808080ull;
}
inline uint64_t replyCellsHasControl(uint64_t word)
{
    return (word - 0x2020202020202020ull) & ~word & 0x8080808080808080ull;
}

} // namespace

// One pass over the reply; false as soon as anything is not of the common shape.
class ReplyScanner
{
public:
    ReplyScanner(ReplyCells &cells, const char *begin, size_t size)
        : m_cells(cells), m_begin(begin), m_p(begin), m_end(begin + size)
    {
    }

    bool reply()
    {
        if (!skipSpace() || *m_p != '{')
            return false;
        ++m_p;
        bool sawError = false, sawResult = false;
        if (!skipSpace())
            return false;
        if (*m_p != '}') {
            for (;;) {
                std::string_view key;
                if (!memberName(key))
                    return false;
                if (!sawError && rpcSameMemberName(key, "error")) {
                    sawError = true;
                    // A reply that reports an error is read the general way.
                    if (!literal("null"))
                        return false;
                } else if (!sawResult && rpcSameMemberName(key, "result")) {
                    sawResult = true;
                    if (!result())
                        return false;
                } else if (!value(0)) {
                    return false;
                }
                const Next next = afterItem('}');
                if (next == Next::Broken)
                    return false;
                if (next == Next::End)
                    break;
            }
        } else {
            ++m_p;
        }
        // Nothing but white space may follow.
        return !skipSpace() && sawError && sawResult && m_sawRows;
    }

private:
    // Moves past white space; false at the end of the text.
    bool skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
        return m_p < m_end;
    }

    enum class Next
    {
        More,
        End,
        Broken
    };
    // After a member or an item: a comma (more follow) or the closing bracket, passed.
    Next afterItem(char close)
    {
        if (!skipSpace())
            return Next::Broken;
        if (*m_p == ',') {
            ++m_p;
            return Next::More;
        }
        if (*m_p != close)
            return Next::Broken;
        ++m_p;
        return Next::End;
    }

    bool literal(std::string_view word)
    {
        if (size_t(m_end - m_p) < word.size() || std::memcmp(m_p, word.data(), word.size()) != 0)
            return false;
        m_p += word.size();
        return true;
    }

    // A member's name (without escapes) and the colon after it.
    bool memberName(std::string_view &name)
    {
        if (!skipSpace() || *m_p != '"')
            return false;
        const char *start = m_p + 1;
        bool escaped = false;
        if (!string(escaped) || escaped)
            return false;
        name = std::string_view(start, size_t(m_p - 1 - start));
        if (!skipSpace() || *m_p != ':')
            return false;
        ++m_p;
        return skipSpace();
    }

    // A text from its opening quote; m_p ends after the closing one.
    bool string(bool &escaped)
    {
        ++m_p;
        for (;;) {
            // Eight bytes at a time up to the first quote, backslash or control byte:
            // the lowest marked byte of the word is the first such byte.
            while (m_end - m_p >= 8) {
                uint64_t word;
                std::memcpy(&word, m_p, sizeof word);
                const uint64_t marks =
                    replyCellsHasByte(word, '"') | replyCellsHasByte(word, '\\') | replyCellsHasControl(word);
                if (marks) {
                    m_p += __builtin_ctzll(marks) >> 3;
                    break;
                }
                m_p += 8;
            }
            if (m_p >= m_end)
                return false;
            const auto c = uint8_t(*m_p);
            if (c == '"') {
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                escaped = true;
                if (!escape())
                    return false;
                continue;
            }
            ++m_p;
        }
    }

    bool escape()
    {
        if (m_end - m_p < 2)
            return false;
        switch (m_p[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            m_p += 2;
            return true;
        case 'u': {
            if (m_end - m_p < 6)
                return false;
            unsigned code = 0;
            for (int k = 2; k < 6; ++k) {
                const char h = m_p[k];
                code <<= 4;
                if (h >= '0' && h <= '9')
                    code |= unsigned(h - '0');
                else if (h >= 'a' && h <= 'f')
                    code |= unsigned(h - 'a' + 10);
                else if (h >= 'A' && h <= 'F')
                    code |= unsigned(h - 'A' + 10);
                else
                    return false;
            }
            // Surrogate pairs are left to the general reading.
            if (code >= 0xD800 && code <= 0xDFFF)
                return false;
            m_p += 6;
            return true;
        }
        default:
            return false;
        }
    }

    // A number; integers of up to 18 digits are read here, longer ones (and a negative
    // zero) are left to the general reading.
    bool number(ReplyCell &cell)
    {
        const char *start = m_p;
        bool negative = false;
        if (*m_p == '-') {
            negative = true;
            ++m_p;
        }
        const char *digits = m_p;
        while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        const size_t intDigits = size_t(m_p - digits);
        if (intDigits == 0 || (intDigits > 1 && *digits == '0'))
            return false;
        bool isFloat = false;
        if (m_p < m_end && *m_p == '.') {
            isFloat = true;
            ++m_p;
            const char *fraction = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            if (m_p == fraction)
                return false;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            isFloat = true;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            const char *exponent = m_p;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            // Exponents past what a double holds: the general reading's rules decide.
            if (m_p == exponent || m_p - exponent > 3)
                return false;
        }
        if (!isFloat) {
            if (intDigits > 18 || (negative && intDigits == 1 && *digits == '0'))
                return false;
            int64_t v = 0;
            for (const char *d = digits; d < m_p; ++d)
                v = v * 10 + (*d - '0');
            cell.kind = 'l';
            cell.slot = uint64_t(negative ? -v : v);
            return true;
        }
        double v = 0;
        if (plainDecimal(digits, v)) {
            if (negative)
                v = -v;
            cell.kind = 'd';
            std::memcpy(&cell.slot, &v, sizeof v);
            return true;
        }
        const auto [end, error] = std::from_chars(start, m_p, v, std::chars_format::general);
        if (error != std::errc() || end != m_p)
            return false;
        cell.kind = 'd';
        std::memcpy(&cell.slot, &v, sizeof v);
        return true;
    }

    // A decimal without exponent of at most 15 digits, from its first digit to m_p: its
    // digits as an integer are exact in a double, and so is the power of ten, so one
    // division gives the correctly rounded value, as the general reading does.
    bool plainDecimal(const char *digits, double &value) const
    {
        static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        if (m_p - digits > 16)
            return false;
        uint64_t mantissa = 0;
        int fraction = -1;
        for (const char *d = digits; d < m_p; ++d) {
            if (*d == '.') {
                fraction = 0;
                continue;
            }
            if (*d < '0' || *d > '9')
                return false;
            mantissa = mantissa * 10 + uint64_t(*d - '0');
            if (fraction >= 0)
                ++fraction;
        }
        if (fraction < 0)
            return false;
        value = double(mantissa) / powers[fraction];
        return true;
    }

    // A plain value as a cell; false for a container or anything broken.
    bool cell(ReplyCell &cell)
    {
        switch (*m_p) {
        case '"': {
            const size_t offset = size_t(m_p + 1 - m_begin);
            bool escaped = false;
            if (!string(escaped))
                return false;
            cell.kind = escaped ? 'e' : '"';
            cell.slot = uint64_t(offset) << 32 | uint64_t(size_t(m_p - 1 - m_begin) - offset);
            return true;
        }
        case 't':
            cell.kind = 't';
            return literal("true");
        case 'f':
            cell.kind = 'f';
            return literal("false");
        case 'n':
            cell.kind = 'n';
            return literal("null");
        default:
            return number(cell);
        }
    }

    // Any value, checked and passed over.
    bool value(int depth)
    {
        if (!skipSpace())
            return false;
        const char open = *m_p;
        if (open != '[' && open != '{') {
            ReplyCell ignored;
            return cell(ignored);
        }
        if (depth >= 1000)
            return false;
        ++m_p;
        if (!skipSpace())
            return false;
        const char close = open == '[' ? ']' : '}';
        if (*m_p == close) {
            ++m_p;
            return true;
        }
        for (;;) {
            if (open == '{') {
                std::string_view name;
                if (!memberName(name))
                    return false;
            }
            if (!value(depth + 1))
                return false;
            const Next next = afterItem(close);
            if (next != Next::More)
                return next == Next::End;
        }
    }

    bool result()
    {
        if (*m_p != '{')
            return false;
        ++m_p;
        if (!skipSpace() || *m_p == '}')
            return false;
        bool sawCols = false;
        for (;;) {
            std::string_view key;
            if (!memberName(key))
                return false;
            if (!sawCols && rpcSameMemberName(key, "cols")) {
                sawCols = true;
                if (*m_p != '[')
                    return false;
                m_cells.m_colsBegin = size_t(m_p - m_begin);
                if (!countColumns())
                    return false;
                m_cells.m_colsEnd = size_t(m_p - m_begin);
            } else if (!m_sawRows && rpcSameMemberName(key, "rows")) {
                m_sawRows = true;
                // Rows before their columns are read the general way.
                if (!sawCols || !rows())
                    return false;
            } else if (!value(0)) {
                return false;
            }
            const Next next = afterItem('}');
            if (next != Next::More)
                return next == Next::End;
        }
    }

    bool countColumns()
    {
        ++m_p;
        if (!skipSpace())
            return false;
        if (*m_p == ']') {
            ++m_p;
            return true;
        }
        for (;;) {
            if (!value(0))
                return false;
            ++m_columnCount;
            const Next next = afterItem(']');
            if (next != Next::More)
                return next == Next::End;
        }
    }

    // The rows of the array, from the first row's opening bracket.
    struct Run
    {
        std::vector<std::vector<ReplyCells::Block *>> columns;
        size_t rows = 0;
        bool ok = false;
    };

    bool rows()
    {
        if (*m_p != '[' || m_columnCount == 0)
            return false;
        ++m_p;
        if (!skipSpace())
            return false;
        // Blocks as large as the most rows the text can hold need, up to a full block.
        const size_t mostRows = size_t(m_end - m_p) / (2 * size_t(m_columnCount) + 1) + 1;
        size_t capacity = 64;
        unsigned shift = 6;
        while (capacity < mostRows && capacity < ReplyCellsFullBlock) {
            capacity <<= 1;
            ++shift;
        }
        m_cells.m_shift = shift;
        m_cells.m_mask = capacity - 1;
        m_cells.m_columns.assign(size_t(m_columnCount), {});
        if (*m_p == ']') {
            ++m_p;
            return true;
        }
        Run run;
        scanRun(m_p, capacity, run);
        // The blocks are kept whatever happened: the cells give them back.
        m_cells.m_columns = std::move(run.columns);
        if (!run.ok)
            return false;
        m_cells.m_rowCount = int(run.rows);
        return true;
    }

    void scanRun(const char *from, size_t capacity, Run &run)
    {
        m_p = from;
        const size_t columns = size_t(m_columnCount);
        run.columns.assign(columns, {});
        std::vector<ReplyCells::Block *> current(columns, nullptr);
        for (size_t row = 0;; ++row) {
            if (row > size_t(std::numeric_limits<int>::max() - 1) || *m_p != '[')
                return;
            const size_t at = row & (capacity - 1);
            if (at == 0) {
                for (size_t c = 0; c < columns; ++c) {
                    current[c] = ReplyCellsSpareBlocks::take(capacity);
                    run.columns[c].push_back(current[c]);
                }
            }
            ++m_p;
            for (size_t c = 0; c < columns; ++c) {
                if (c) {
                    if (!skipSpace() || *m_p != ',')
                        return;
                    ++m_p;
                }
                ReplyCell cell;
                if (!skipSpace() || !this->cell(cell))
                    return;
                current[c]->kinds[at] = uint8_t(cell.kind);
                current[c]->values[at] = cell.slot;
            }
            // Cells past the columns are checked and passed over.
            for (;;) {
                if (!skipSpace())
                    return;
                if (*m_p == ']')
                    break;
                if (*m_p != ',')
                    return;
                ++m_p;
                if (!value(0))
                    return;
            }
            ++m_p;
            if (!skipSpace())
                return;
            if (*m_p == ',') {
                ++m_p;
                if (!skipSpace())
                    return;
                continue;
            }
            if (*m_p != ']')
                return;
            ++m_p;
            run.rows = row + 1;
            run.ok = true;
            return;
        }
    }

    ReplyCells &m_cells;
    const char *m_begin;
    const char *m_p;
    const char *m_end;
    int m_columnCount = 0;
    bool m_sawRows = false;
};

ReplyCells::~ReplyCells()
{
    for (const std::vector<Block *> &column : m_columns)
        for (Block *block : column)
            ReplyCellsSpareBlocks::give(block);
}

std::shared_ptr<const ReplyCells> ReplyCells::Scan(const QByteArray &reply)
{
    // Offsets are kept in 32 bits; text that is not UTF-8 is read in the code page.
    if (reply.size() >= qsizetype(std::numeric_limits<uint32_t>::max()) ||
        !simdjson::validate_utf8(reply.constData(), size_t(reply.size())))
        return nullptr;
    std::shared_ptr<ReplyCells> cells(new ReplyCells);
    // A copy shares the bytes; text that only borrows its bytes is copied.
    cells->m_text = reply;
    if (!cells->m_text.data_ptr().d_ptr())
        cells->m_text = QByteArray(reply.constData(), reply.size());
    ReplyScanner scanner(*cells, cells->m_text.constData(), size_t(cells->m_text.size()));
    if (!scanner.reply())
        return nullptr;
    return cells;
}

std::string_view ReplyCells::Unescape(std::string_view raw)
{
    thread_local std::string buffer;
    buffer.clear();
    buffer.reserve(raw.size());
    const auto append = [](unsigned code) {
        if (code < 0x80) {
            buffer += char(code);
        } else if (code < 0x800) {
            buffer += char(0xC0 | code >> 6);
            buffer += char(0x80 | (code & 0x3F));
        } else {
            buffer += char(0xE0 | code >> 12);
            buffer += char(0x80 | ((code >> 6) & 0x3F));
            buffer += char(0x80 | (code & 0x3F));
        }
    };
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            buffer += c;
            continue;
        }
        // The scan let only well-formed escapes through.
        const char e = raw[++i];
        switch (e) {
        case 'b':
            buffer += '\b';
            break;
        case 'f':
            buffer += '\f';
            break;
        case 'n':
            buffer += '\n';
            break;
        case 'r':
            buffer += '\r';
            break;
        case 't':
            buffer += '\t';
            break;
        case 'u': {
            unsigned code = 0;
            for (int k = 0; k < 4; ++k) {
                const char h = raw[++i];
                code = code << 4 | unsigned(h <= '9' ? h - '0' : (h | 0x20) - 'a' + 10);
            }
            append(code);
            break;
        }
        default: // '"', '\\', '/'
            buffer += e;
            break;
        }
    }
    return buffer;
}

} // namespace qiro::detail
