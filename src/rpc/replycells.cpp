#include "rpc/replycells.h"

#include "base/rpcmessage.h"

#include <QMutex>

#include <simdjson.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The first quote, backslash or control byte from p on (end if there is none).
[[gnu::always_inline]] inline const char *replyCellsStringStop(const char *p, const char *end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i control = _mm_set1_epi8(0x1F);
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i marks =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)),
                         _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));
        const unsigned mask = unsigned(_mm_movemask_epi8(marks));
        if (mask)
            return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    while (end - p >= 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        const uint64_t marks =
            replyCellsHasByte(word, '"') | replyCellsHasByte(word, '\\') | replyCellsHasControl(word);
        // The lowest marked byte of the word is the first such byte.
        if (marks)
            return p + (__builtin_ctzll(marks) >> 3);
        p += 8;
    }
    while (p < end && *p != '"' && *p != '\\' && uint8_t(*p) >= 0x20)
        ++p;
    return p;
}

[[gnu::always_inline]] inline bool replyCellsIsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Moves past white space; false at the end of the text.
[[gnu::always_inline]] inline bool replyCellsSkipSpace(const char *&p, const char *end)
{
    while (p < end && replyCellsIsSpace(*p))
        ++p;
    return p < end;
}

// The word is known where this is called: its bytes are compared in place, without a
// call to the library for the three or four bytes of every null.
template <size_t N>
[[gnu::always_inline]] inline bool replyCellsLiteral(const char *&p, const char *end, const char (&word)[N])
{
    constexpr size_t size = N - 1;
    if (size_t(end - p) < size)
        return false;
    for (size_t k = 0; k < size; ++k)
        if (p[k] != word[k])
            return false;
    p += size;
    return true;
}

// An escape from its backslash, checked: the place after it, or null. The place is
// passed and returned by value so that the scan's own can stay in a register.
inline const char *replyCellsEscape(const char *p, const char *end)
{
    if (end - p < 2)
        return nullptr;
    switch (p[1]) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return p + 2;
    case 'u': {
        if (end - p < 6)
            return nullptr;
        unsigned code = 0;
        for (int k = 2; k < 6; ++k) {
            const char h = p[k];
            code <<= 4;
            if (h >= '0' && h <= '9')
                code |= unsigned(h - '0');
            else if (h >= 'a' && h <= 'f')
                code |= unsigned(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                code |= unsigned(h - 'A' + 10);
            else
                return nullptr;
        }
        // Surrogate pairs are left to the general reading.
        if (code >= 0xD800 && code <= 0xDFFF)
            return nullptr;
        return p + 6;
    }
    default:
        return nullptr;
    }
}

// A text from its opening quote; p ends after the closing one.
[[gnu::always_inline]] inline bool replyCellsString(const char *&p, const char *end, bool &escaped)
{
    ++p;
    for (;;) {
        p = replyCellsStringStop(p, end);
        if (p >= end)
            return false;
        if (*p == '"') [[likely]] {
            ++p;
            return true;
        }
        if (*p != '\\')
            return false; // a control byte
        escaped = true;
        const char *const next = replyCellsEscape(p, end);
        if (!next)
            return false;
        p = next;
    }
}

[[gnu::always_inline]] inline bool replyCellsDigit(const char *p, const char *end)
{
    return p < end && uint8_t(*p - '0') < 10;
}

// A number. Integers of up to 18 digits are read here, longer ones (and a negative
// zero) are left to the general reading. A decimal without exponent of at most 15
// digits is its digits as an integer, exact in a double, divided by a power of ten,
// exact too: one division gives the correctly rounded value, as the general reading
// does; other numbers are read by the library's rules.
[[gnu::always_inline]] inline bool replyCellsNumber(const char *&p, const char *end, ReplyCell &cell)
{
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char *start = p;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    const char *digits = p;
    // Wraps past 19 digits; such a mantissa is never used.
    uint64_t mantissa = 0;
    while (replyCellsDigit(p, end)) {
        mantissa = mantissa * 10 + uint8_t(*p - '0');
        ++p;
    }
    const size_t intDigits = size_t(p - digits);
    if (intDigits == 0 || (intDigits > 1 && *digits == '0'))
        return false;
    if (p == end || (*p != '.' && *p != 'e' && *p != 'E')) [[likely]] {
        if (intDigits > 18 || (negative && intDigits == 1 && *digits == '0'))
            return false;
        cell.kind = 'l';
        cell.slot = negative ? uint64_t(0) - mantissa : mantissa;
        return true;
    }
    size_t fraction = 0;
    if (*p == '.') {
        ++p;
        const char *fractionStart = p;
        while (replyCellsDigit(p, end)) {
            mantissa = mantissa * 10 + uint8_t(*p - '0');
            ++p;
        }
        fraction = size_t(p - fractionStart);
        if (fraction == 0)
            return false;
    }
    double v = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        const char *exponent = p;
        while (replyCellsDigit(p, end))
            ++p;
        // Exponents past what a double holds: the general reading's rules decide.
        if (p == exponent || p - exponent > 3)
            return false;
    } else if (fraction > 0 && intDigits + fraction <= 15) {
        v = double(mantissa) / powers[fraction];
        if (negative)
            v = -v;
        cell.kind = 'd';
        std::memcpy(&cell.slot, &v, sizeof v);
        return true;
    }
    const auto [stop, error] = std::from_chars(start, p, v, std::chars_format::general);
    if (error != std::errc() || stop != p)
        return false;
    cell.kind = 'd';
    std::memcpy(&cell.slot, &v, sizeof v);
    return true;
}

// A plain value as a cell; false for a container or anything broken.
[[gnu::always_inline]] inline bool replyCellsCell(const char *&p, const char *begin, const char *end,
                                                  ReplyCell &cell)
{
    switch (*p) {
    case '"': {
        const size_t offset = size_t(p + 1 - begin);
        bool escaped = false;
        if (!replyCellsString(p, end, escaped))
            return false;
        const size_t length = size_t(p - 1 - begin) - offset;
        cell.kind = escaped ? 'e' : '"';
        // Dates are checked here, while their bytes are at hand, rather than when the
        // loaded column is checked.
        DateTimeParts parts;
        if (length == 19 && !escaped && ReadDateTimeText(std::string_view(begin + offset, 19), parts))
            cell.kind = 'D';
        cell.slot = uint64_t(offset) << 32 | uint64_t(length);
        return true;
    }
    case 't':
        cell.kind = 't';
        return replyCellsLiteral(p, end, "true");
    case 'f':
        cell.kind = 'f';
        return replyCellsLiteral(p, end, "false");
    case 'n':
        cell.kind = 'n';
        return replyCellsLiteral(p, end, "null");
    default:
        return replyCellsNumber(p, end, cell);
    }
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
    bool skipSpace() { return replyCellsSkipSpace(m_p, m_end); }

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

    template <size_t N> bool literal(const char (&word)[N]) { return replyCellsLiteral(m_p, m_end, word); }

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

    bool string(bool &escaped) { return replyCellsString(m_p, m_end, escaped); }

    bool cell(ReplyCell &cell) { return replyCellsCell(m_p, m_begin, m_end, cell); }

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
        // The loop keeps its place in a local: the cells' stores could otherwise
        // change a member as far as the compiler knows, and it would reload it.
        const char *p = from;
        const char *const begin = m_begin;
        const char *const end = m_end;
        const size_t columns = size_t(m_columnCount);
        run.columns.assign(columns, {});
        // Where each column's cells of the current block go, at hand without going
        // through the block.
        std::vector<uint64_t *> values(columns, nullptr);
        std::vector<uint8_t *> kinds(columns, nullptr);
        for (size_t row = 0;; ++row) {
            if (row > size_t(std::numeric_limits<int>::max() - 1) || *p != '[')
                break;
            const size_t at = row & (capacity - 1);
            if (at == 0) {
                for (size_t c = 0; c < columns; ++c) {
                    ReplyCells::Block *block = ReplyCellsSpareBlocks::take(capacity);
                    run.columns[c].push_back(block);
                    values[c] = block->values;
                    kinds[c] = block->kinds;
                }
            }
            ++p;
            bool ok = true;
            for (size_t c = 0; c < columns; ++c) {
                if (c) {
                    if (!replyCellsSkipSpace(p, end) || *p != ',') {
                        ok = false;
                        break;
                    }
                    ++p;
                }
                ReplyCell cell;
                if (!replyCellsSkipSpace(p, end) || !replyCellsCell(p, begin, end, cell)) {
                    ok = false;
                    break;
                }
                kinds[c][at] = uint8_t(cell.kind);
                values[c][at] = cell.slot;
            }
            if (!ok || !replyCellsSkipSpace(p, end))
                break;
            if (*p != ']') {
                // Cells past the columns are checked and passed over.
                m_p = p;
                for (;;) {
                    if (!skipSpace() || (*m_p != ']' && *m_p != ','))
                        return;
                    if (*m_p == ']')
                        break;
                    ++m_p;
                    if (!value(0))
                        return;
                }
                p = m_p;
            }
            ++p;
            if (!replyCellsSkipSpace(p, end))
                break;
            if (*p == ',') {
                ++p;
                if (!replyCellsSkipSpace(p, end))
                    break;
                continue;
            }
            if (*p != ']')
                break;
            ++p;
            run.rows = row + 1;
            run.ok = true;
            break;
        }
        m_p = p;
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
