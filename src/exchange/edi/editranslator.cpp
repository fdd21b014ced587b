/*
 * Gathers EDIFACT messages into records, one segment per call. A scan enters a file's first
 * interchange in the table of states and queues its path; EdiOpenMessage takes a path off the
 * queue and moves to the message's UNB, and EdiReadRecord passes the next segment to the function
 * for that message code. That function fills a buffer of the one Module object and returns 0 while
 * the record grows, the record's code when it is complete, or -1 with the reason in lastError. The
 * buffers are reused, so a record must be taken over before the next read.
 */
#include "exchange/edi/editranslator.h"

#include "exchange/core/ediappend.h"
#include "exchange/edi/edisegments.h"

#include "base/clock.h"
#include "base/cp1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>
#include <memory>
#include <utility>

namespace qiro::exchange {

namespace {

// The name is stored without the "1" that ends it in the UNB. The codes are multiples of 256, and
// a record's code is a message code plus a small number: 512 delivers 513 to 517. Messages of one
// layout may share a record code, so 1280 delivers 1025 like 1024 does.
struct TableEntry
{
    const char *name;
    int code;
};

// The message table in its fixed order; entries of one code share one state.
const TableEntry kMessages[] = {
    {"FCJFLUID", 256},   {"FCJMAST", 512},    {"LABMAST", 768},    {"PARTSMFF", 1024},  {"PARTSAMD", 1280},
    {"FCJLEXHU", 1536},  {"FCJLEXCY", 1536},  {"FCJLEXRO", 1536},  {"FCJLEXPL", 1536},  {"FCJLEXCS", 1536},
    {"FCJLEXEN", 1536},  {"LABLEXHU", 1792},  {"LABLEXCY", 1792},  {"LABLEXRO", 1792},  {"LABLEXPL", 1792},
    {"LABLEXCS", 1792},  {"LABLEXDE", 1792},  {"LABLEXEN", 1792},  {"PRTLEXHU", 2048},  {"PRTLEXCY", 2048},
    {"PRTLEXRO", 2048},  {"PRTLEXPL", 2048},  {"PRTLEXCS", 2048},  {"PRTLEXEN", 4096},  {"PRTMRCHU", 2560},
    {"PRTMRCCY", 2560},  {"PRTMRCRO", 2560},  {"PRTMRCPL", 2560},  {"PRTMRCCS", 2560},  {"PRTMRCEN", 2560},
    {"PRTMRC", 2304},    {"PARTSBILL", 2816}, {"VEHICBILL", 3072}, {"VISTAOTD", 3328},  {"REACTSR", 3584},
};
// Pins the number of entries, so adding or dropping one fails to compile until the count here is
// changed too.
static_assert(std::size(kMessages) == 35);

// One buffer for each record code that recordPlace knows. They keep their contents after a record
// is delivered, and the levelled catalogues rely on that: a group code read once stays in the
// lower records until the next group. Values a later item does not bring stay as well, until
// EdiClearRecord resets the buffer.
struct Buffers
{
    FCJFluidRecord fluid;
    FCJMasterF1Record f1;
    FCJMasterF2Record f2;
    FCJMasterF3Record f3;
    FCJMasterF4Record f4;
    FCJMasterRecord fcjItem;
    LabourL1Record l1;
    LabourL2Record l2;
    LabourL3Record l3;
    LabourL4Record l4;
    LabourL5Record l5;
    LabourMasterRecord labour;
    LabourTimeRecord time;
    TPartsRecord parts;
    LexiconRecord lexicon;
    PartsBillingRecord billing;
    TVehicleBillingRecord vehicle;
    TVISTAOTDRecord vista;
    TREACTSR_Record reactsr;
};

// The REACT SR lines of the invoice being read, at most one of them open.
enum class ReactLine { None, Vehicle, Labour, Parts, Other, Comments, Sales, TradeIn, Finance };

// One pending record for each kind of line. They are kept together so that reactFlush can take and
// reset them in a single exchange.
struct ReactSrLines
{
    TREACTSR_VehicleData_Record vehicle;
    TREACTSR_LabourLine_Record labour;
    TREACTSR_PartsLine_Record parts;
    TREACTSR_OtherLine_Record other;
    TREACTSR_WorkshopCommentsLine_Record comments;
    TREACTSR_VehicleSalesLine_Record sales;
    TREACTSR_VehicleTradeInLine_Record tradeIn;
    TREACTSR_VehicleFinanceLine_Record finance;
};

// An empty handler is allowed: reactFlush tests each one before calling it, and lines of that kind
// are then dropped.
struct ReactSrHandlers
{
    std::function<void(TREACTSR_VehicleData_Record &)> vehicle;
    std::function<void(TREACTSR_LabourLine_Record &)> labour;
    std::function<void(TREACTSR_PartsLine_Record &)> parts;
    std::function<void(TREACTSR_OtherLine_Record &)> other;
    std::function<void(TREACTSR_WorkshopCommentsLine_Record &)> comments;
    std::function<void(TREACTSR_VehicleSalesLine_Record &)> sales;
    std::function<void(TREACTSR_VehicleTradeInLine_Record &)> tradeIn;
    std::function<void(TREACTSR_VehicleFinanceLine_Record &)> finance;
};

// The translator's whole state. A new field also needs a line in EdiResetTranslator, which resets
// the members one by one.
struct Module
{
    // States are created by the first access through stateOf and live in map nodes, so references
    // and pointers to them survive the creation of other states. They end only when
    // EdiResetTranslator clears the map.
    std::map<int, TEDIRecord> states;
    // Owns the open sources. TEDIRecord::reader is a plain pointer to the same object, so both
    // must be changed together, as enterInterchange, EdiOpenMessage and EdiCloseMessage do.
    std::map<int, std::unique_ptr<TEdiSegmentSource>> readers;
    Buffers buffers;
    QString lastError, lastSegment, registeredNames;
    QList<std::pair<QString, QString>> scanFaults;
    // The reading levels of the job and labour catalogues, kept between calls.
    int fcjLevel = 0, fcjDescription = 0;
    // Level 7 is the time level, where labFluid tells a deliverable "F1" item from an "A1" one.
    // labDescription follows the level, but becomes 255 once level 5 has had its first IMD.
    int labLevel = 0, labDescription = 0;
    bool labFluid = false;
    // The parts master's switches of an item: its first TAX, PRI and ALC "A" still to come.
    bool firstTax = true, firstPrice = true, firstDiscount = true;
    // The item number of a LIN, kept until the item before it has been handed out.
    QString nextEan;
    // Needed beside nextEan because a LIN may bring an empty number, which still has to replace
    // the one of the item before.
    bool nextEanPending = false;
    // The vehicle invoices: the section switches, the pending line records, the handlers and
    // the header of a BGM kept until the invoice before it has been handed out.
    bool vbVehicle = false, vbAllowance = false, vbOption = false, vbSummary = false;
    // Each of these three waits for its later segments (amounts, descriptions, prices) and goes to
    // its handler when the next of its kind starts or the UNT comes.
    TVehicleBilling_FreeTextLine_Record vbText;
    TVehicleBilling_ExtraItemLine_Record vbExtra;
    TVehicleBilling_InvoiceLine_Record vbLine;
    std::function<void(TVehicleBilling_FreeTextLine_Record &)> vbTextHandler;
    std::function<void(TVehicleBilling_ExtraItemLine_Record &)> vbExtraHandler;
    std::function<void(TVehicleBilling_InvoiceLine_Record &)> vbLineHandler;
    std::optional<TEdiSegment> vbPendingHeader;
    // VISTA: the item group of the current LIN (255 none) and the document context.
    int vistaGroup = 255, vistaContext = 0;
    // Started by a PIA of item group 1 and handed to vistaHandler by the IMD after it.
    TVistaSpecItem vistaItem;
    std::function<void(TVistaSpecItem &)> vistaHandler = [](TVistaSpecItem &) {};
    // REACT SR: the open line, the summary and party switches (party 1 driver, 2 invoice-to),
    // the pending lines, their handlers and the header of a BGM kept like the vehicle
    // invoices' one.
    ReactLine rsLine = ReactLine::None;
    // True only between a good UNS and the next reactFlush; the invoice totals are read just
    // there.
    bool rsSummary = false;
    int rsParty = 0;
    // Filled by the segments after the one that opened the line, and emptied by reactFlush.
    ReactSrLines rsLines;
    ReactSrHandlers rsHandlers;
    std::optional<TEdiSegment> rsPendingHeader;
};

Module &module()
{
    // Created on first use and shared by every function here without a lock, so the translator
    // must be used from one thread at a time.
    static Module m;
    return m;
}

const TableEntry *entryByName(const QString &name)
{
    // Compares whole names with regard to case, so PRTMRC and PRTMRCHU are kept apart. A null
    // result means that the message is not one the translator reads.
    for (const TableEntry &e : kMessages)
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

bool isMessageCode(int code)
{
    // Asked before stateOf wherever the code comes from outside, because stateOf would create a
    // state for whatever number it gets.
    for (const TableEntry &e : kMessages)
        if (e.code == code)
            return true;
    return false;
}

TEDIRecord &stateOf(int code)
{
    // Creates a default state when the code has none yet, so it never fails; the callers have
    // checked the code or taken it from the table.
    return module().states[code];
}

bool startsWithUna(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Six bytes are enough for a three-byte mark and the three letters after it. Without a mark
    // the first three of the six are compared, and a file too short for the tag simply does not
    // match.
    QByteArray start = file.read(6);
    // A UTF-8 byte-order mark is skipped, as the reader skips it.
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    return start.left(3).compare("UNA", Qt::CaseInsensitive) == 0;
}

// The message date of the interchange just read: the first 8 characters of E1.C1 of the
// third segment after its UNB (strict).
QString messageDate(TEdiSegmentSource &source)
{
    TEdiSegment segment;
    for (int i = 0; i < 3; ++i)
        if (!source.NextSegment(segment))
            throw EEdifactError(QStringLiteral("The interchange ends before its message date"));
    // Cuts off a time that follows the date: "202401311530" gives "20240131". A source advanced by
    // this call stands after the third segment, so a later search for the next UNB goes on from
    // there.
    return segment.Component(1, 1).left(8);
}

// One record's buffer and type.
struct RecordPlace
{
    // The buffer's type is erased here and kept beside it as a type_info, which lets
    // EdiRecordBuffer refuse a request for another type. Both stay null for an unknown code.
    void *buffer = nullptr;
    const std::type_info *type = nullptr;
};

template <class T> RecordPlace place(T &record)
{
    // The type_info object lives as long as the program, so keeping its address is enough.
    return {&record, &typeid(T)};
}

RecordPlace recordPlace(int code)
{
    Buffers &b = module().buffers;
    // Must list the same codes as clearBuffer. EdiClearRecord asks this switch whether a code
    // exists and then calls clearBuffer, whose default does nothing, so a code entered only here
    // would be reported as cleared and keep its old values.
    switch (code) {
    case 257: return place(b.fluid);
    case 513: return place(b.f1);
    case 514: return place(b.f2);
    case 515: return place(b.f3);
    case 516: return place(b.f4);
    case 517: return place(b.fcjItem);
    case 769: return place(b.l1);
    case 770: return place(b.l2);
    case 771: return place(b.l3);
    case 772: return place(b.l4);
    case 773: return place(b.l5);
    case 774: return place(b.labour);
    case 775: return place(b.time);
    case 1025: return place(b.parts);
    case 1537: return place(b.lexicon);
    case 2817: return place(b.billing);
    case 3073: return place(b.vehicle);
    case 3329: return place(b.vista);
    case 3585: return place(b.reactsr);
    default: return {};
    }
}

template <class T> void resetRecord(T &record)
{
    // Gives each field the default its type declares, which need not be zero, so the buffer is
    // assigned from a fresh object and not wiped byte by byte.
    record = T();
}

void clearBuffer(int code)
{
    Buffers &b = module().buffers;
    switch (code) {
    case 257: resetRecord(b.fluid); break;
    case 513: resetRecord(b.f1); break;
    case 514: resetRecord(b.f2); break;
    case 515: resetRecord(b.f3); break;
    case 516: resetRecord(b.f4); break;
    case 517: resetRecord(b.fcjItem); break;
    case 769: resetRecord(b.l1); break;
    case 770: resetRecord(b.l2); break;
    case 771: resetRecord(b.l3); break;
    case 772: resetRecord(b.l4); break;
    case 773: resetRecord(b.l5); break;
    case 774: resetRecord(b.labour); break;
    case 775: resetRecord(b.time); break;
    case 1025: resetRecord(b.parts); break;
    case 1537: resetRecord(b.lexicon); break;
    case 2817: resetRecord(b.billing); break;
    case 3073: resetRecord(b.vehicle); break;
    case 3329: resetRecord(b.vista); break;
    case 3585: resetRecord(b.reactsr); break;
    default: break;
    }
}

int fail(const QString &text)
{
    // The text stays until the next failure replaces it; a successful read does not empty it. The
    // segment that failed is already consumed, so a caller that goes on reading gets the one after
    // it.
    module().lastError = text;
    return -1;
}

void setProgress(TEDIRecord &state)
{
    // A fraction from 0 to 1: position 250 of 1000 bytes gives 0.25. The size test avoids a
    // division by zero for an empty file. It is called when an item or invoice is found complete
    // by the start of the next, not at the UNT.
    if (state.reader && state.reader->Size() > 0)
        state.progress = double(state.reader->Position()) / double(state.reader->Size());
}

// A "LIN" starts an item: the item before it, if any, is complete.
int itemBoundary(TEDIRecord &state, int recordCode)
{
    // The flag is read before it is cleared. With three LINs and a UNT, the first LIN returns 0,
    // the second and third deliver items one and two, and the UNT delivers item three.
    const bool deliver = !state.first;
    state.first = false;
    if (!deliver)
        return 0;
    setProgress(state);
    return recordCode;
}

// --- FCJFLUID -----------------------------------------------------------------------------

int readFluid(TEDIRecord &state, const TEdiSegment &s)
{
    // The segments between two LINs fill the record, and the second LIN delivers it without taking
    // anything from its own elements. That is why the buffer can be written only by the calls that
    // follow, when the caller has used the delivered item.
    FCJFluidRecord &r = module().buffers.fluid;
    const QString tag = s.Tag();
    if (tag == QLatin1String("LIN"))
        return itemBoundary(state, 257);
    if (tag == QLatin1String("PIA")) {
        // The qualifier is read strictly, so a PIA without a second element raises. A qualifier
        // other than these two is skipped without an error.
        const QString qualifier = s.Component(2, 1);
        if (qualifier == QLatin1String("SA"))
            r.fFCJNumber.Set(s.Component(2, 0));
        else if (qualifier == QLatin1String("CG"))
            r.fFluidTypeCode.Set(s.Component(2, 0));
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        // A quantity of another kind is an error and not skipped, since it would otherwise leave
        // the quantity of an earlier item in place.
        if (s.Component(1, 0) != QLatin1String("52"))
            return fail(QStringLiteral("Bad quantity type"));
        r.fQuantity = s.Number(1, 1);
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // The end is flagged in the same call that returns the last record. A caller must
        // therefore handle the returned code first and ask EdiMessageEnded after it, or the last
        // item is lost.
        state.ended = true;
        return 257;
    }
    return 0;
}

// --- FCJMAST ------------------------------------------------------------------------------

int readFcjMaster(TEDIRecord &state, const TEdiSegment &s)
{
    // The catalogue is a tree flattened into LIN items, and the PIA qualifier tells an item's
    // level: F1 to F4 are levels 1 to 4, L1 and P1 are level 5. A code is copied into the records
    // of the levels below it too, so a delivered 517 carries the group, section, job and FCJ codes
    // read long before it.
    Module &m = module();
    Buffers &b = m.buffers;
    const QString tag = s.Tag();
    if (tag == QLatin1String("LIN")) {
        // The first LIN has no item before it and only sets the starting level. Everything ahead
        // of it belongs to the message header.
        if (state.first) {
            state.first = false;
            m.fcjLevel = 1;
            m.fcjDescription = 0;
            return 0;
        }
        setProgress(state);
        static const int codes[] = {0, 513, 514, 515, 516, 517};
        // The LIN delivers what the last PIA opened: after a PIA with "F3" the level is 3 and the
        // next LIN returns 515. Index 0 of the table only fills the place of a level that does not
        // exist.
        return m.fcjLevel >= 1 && m.fcjLevel <= 5 ? codes[m.fcjLevel] : 0;
    }
    if (tag == QLatin1String("PIA")) {
        const QString qualifier = s.Component(2, 1);
        const QString value = s.Component(2, 0);
        if (qualifier == QLatin1String("F1")) {
            // The item's own record and the four below it get the group code, so deeper items need
            // not repeat it.
            for (char *g : {&b.f1.fGroupCode, &b.f2.fGroupCode, &b.f3.fGroupCode, &b.f4.fGroupCode,
                            &b.fcjItem.fGroupCode})
                SetEdiChar(*g, value);
            m.fcjLevel = 1;
        } else if (qualifier == QLatin1String("F2")) {
            for (char *c : {&b.f2.fSectionCode, &b.f3.fSectionCode, &b.f4.fSectionCode, &b.fcjItem.fSectionCode})
                SetEdiChar(*c, value);
            m.fcjLevel = 2;
        } else if (qualifier == QLatin1String("F3")) {
            b.f3.fJobCode.Set(value);
            b.f4.fJobCode.Set(value);
            b.fcjItem.fJobCode.Set(value);
            m.fcjLevel = 3;
        } else if (qualifier == QLatin1String("F4")) {
            // The dates and prices come in later DTM and PRI segments that an item may lack. They
            // are emptied here so that those of the FCJ before cannot pass to this one; the job
            // code is left alone, as the F3 above set it.
            b.f4.fFCJCode.Set(value);
            b.fcjItem.fFCJCode.Set(value);
            b.f4.fFCJQualifierCode.Set(s.Element(3));
            b.f4.fBeginDate.Set(QString());
            b.f4.fEndDate.Set(QString());
            b.f4.fPriceAAB = 0;
            b.f4.fPriceGRP = 0;
            m.fcjLevel = 4;
        } else if (qualifier == QLatin1String("L1")) {
            // A labour item starts with no quantity, so that a part's quantity read earlier does
            // not stay with it. The check of record 517 asks for a quantity only where fLabourPart
            // is 'P'.
            b.fcjItem.fLabourPart = 'L';
            b.fcjItem.fItemCode.Set(value);
            b.fcjItem.fQuantity.Set(QString());
            m.fcjLevel = 5;
        } else if (qualifier == QLatin1String("P1")) {
            b.fcjItem.fLabourPart = 'P';
            b.fcjItem.fItemCode.Set(value);
            m.fcjLevel = 5;
        } else if (qualifier == QLatin1String("R1")) {
            // Opens another item of level 4 under the codes already held: just the prices are
            // reset, while the job, FCJ and qualifier codes and the dates stay. The next LIN
            // delivers it as a further 516.
            b.f4.fPriceAAB = 0;
            b.f4.fPriceGRP = 0;
            m.fcjLevel = 4;
        }
        // Ties the following IMD to the level of this PIA. An unknown qualifier leaves the level
        // as it was, and level 5 has no lexicon code, so an IMD there is ignored.
        m.fcjDescription = m.fcjLevel;
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        const QString code = s.Element(3);
        switch (m.fcjDescription) {
        case 1: b.f1.fGroupLexiconCode.Set(code); break;
        case 2: b.f2.fSectionLexiconCode.Set(code); break;
        case 3: b.f3.fJobLexiconCode.Set(code); break;
        case 4: b.f4.fFCJQualifierLexiconCode.Set(code); break;
        default: break;
        }
        return 0;
    }
    if (tag == QLatin1String("PRI")) {
        // Prices ahead of the first LIN are header data and must not reach the record of level 4.
        if (state.first)
            return 0;
        const QString qualifier = s.Component(1, 0);
        if (qualifier == QLatin1String("AAB"))
            b.f4.fPriceAAB = s.Number(1, 1);
        else if (qualifier == QLatin1String("GRP"))
            b.f4.fPriceGRP = s.Number(1, 1);
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        // Only a quantity of kind "59" belongs to an item here; the value is kept as text and not
        // converted.
        if (s.Component(1, 0) != QLatin1String("59"))
            return fail(QStringLiteral("Bad quantity type"));
        b.fcjItem.fQuantity.Set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("DTM")) {
        // The header's dates are skipped before their format and usage are tested, since a
        // qualifier other than 157 and 21E would fail below.
        if (state.first)
            return 0;
        if (s.Component(1, 2) != QLatin1String("102"))
            return fail(QStringLiteral("Bad date format"));
        const QString qualifier = s.Component(1, 0);
        if (qualifier == QLatin1String("157"))
            b.f4.fBeginDate.Set(s.Component(1, 1));
        else if (qualifier == QLatin1String("21E"))
            b.f4.fEndDate.Set(s.Component(1, 1));
        else
            return fail(QStringLiteral("Bad date usage (Begin/End date)"));
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        state.ended = true;
        // At the end only an item of level 5 is delivered. With another level the call returns 0
        // while ended is set, so 0 does not by itself mean that more will come.
        return m.fcjLevel == 5 ? 517 : 0;
    }
    return 0;
}

// --- LABMAST ------------------------------------------------------------------------------

int readLabour(TEDIRecord &state, const TEdiSegment &s)
{
    // Works like the FCJ catalogue with deeper levels: L1 to L6 are levels 1 to 6 and give the
    // records 769 to 774, while A1 and F1 both open level 7. Codes are again copied downwards,
    // here also into the time record, which depends on them for all but its type code and
    // quantity.
    Module &m = module();
    Buffers &b = m.buffers;
    const QString tag = s.Tag();
    if (tag == QLatin1String("LIN")) {
        if (state.first) {
            state.first = false;
            m.labLevel = 1;
            m.labDescription = 0;
            m.labFluid = false;
            return 0;
        }
        setProgress(state);
        static const int codes[] = {0, 769, 770, 771, 772, 773, 774};
        // Levels 1 to 6 map straight to their records; level 7 needs labFluid as well and is
        // decided below.
        if (m.labLevel >= 1 && m.labLevel <= 6)
            return codes[m.labLevel];
        if (m.labLevel == 7) {
            if (m.labFluid)
                return 775;
            // A time item of "A1" is never delivered.
            m.labLevel = 1;
            m.labDescription = 0;
        }
        return 0;
    }
    if (tag == QLatin1String("PIA")) {
        const QString qualifier = s.Component(2, 1);
        const QString value = s.Component(2, 0);
        if (qualifier == QLatin1String("L1")) {
            // The seven records hold the group code separately, and a record missing from this
            // list would keep the code of an earlier group. The same holds for the shorter lists
            // of the levels below.
            for (char *g : {&b.l1.fGroupCode, &b.l2.fGroupCode, &b.l3.fGroupCode, &b.l4.fGroupCode, &b.l5.fGroupCode,
                            &b.labour.fGroupCode, &b.time.fGroupCode})
                SetEdiChar(*g, value);
            m.labLevel = 1;
        } else if (qualifier == QLatin1String("L2")) {
            for (char *c : {&b.l2.fSectionCode, &b.l3.fSectionCode, &b.l4.fSectionCode, &b.l5.fSectionCode,
                            &b.labour.fSectionCode, &b.time.fSectionCode})
                SetEdiChar(*c, value);
            m.labLevel = 2;
        } else if (qualifier == QLatin1String("L3")) {
            for (TShortString<3> *c : {&b.l3.fOperationGroupCode, &b.l4.fOperationGroupCode, &b.l5.fOperationGroupCode,
                                       &b.labour.fOperationGroupCode, &b.time.fOperationGroupCode})
                c->Set(value);
            m.labLevel = 3;
        } else if (qualifier == QLatin1String("L4")) {
            for (TShortString<3> *c :
                 {&b.l4.fOperationCode, &b.l5.fOperationCode, &b.labour.fOperationCode, &b.time.fOperationCode})
                c->Set(value);
            m.labLevel = 4;
        } else if (qualifier == QLatin1String("L5")) {
            // The condition and old code go to both the level 5 record and the labour record,
            // because the items of level 6 under it are delivered without naming them again. The
            // time record takes the condition code only.
            b.l5.fConditionCode.Set(value);
            b.labour.fConditionCode.Set(value);
            b.l5.fOldLON6.Set(s.Element(3));
            b.labour.fOldLON6.Set(s.Element(3));
            b.time.fConditionCode = b.l5.fConditionCode;
            m.labLevel = 5;
        } else if (qualifier == QLatin1String("L6")) {
            b.labour.fTimeCode.Set(value);
            b.time.fTimeCode.Set(value);
            // Takes the seventh and eighth characters: "ABCDEFGH" gives "GH". A shorter text gives
            // fewer characters or none, which the check of record 774 then reports, as it wants
            // exactly two.
            b.labour.fModelCode.Set(s.Element(3).mid(6, 2));
            b.labour.fDerivativeCode3.Set(s.Element(4));
            // The element count is tested first because Element is strict and this element may be
            // absent. An absent one empties the field, so that the code of the item before does
            // not remain.
            b.labour.fDerivativeCode2.Set(s.ElementCount() > 5 ? s.Element(5) : QString());
            m.labLevel = 6;
        } else if (qualifier == QLatin1String("A1")) {
            m.labLevel = 7;
            m.labFluid = false;
        } else if (qualifier == QLatin1String("F1")) {
            b.time.fFluid_type_code.Set(value);
            m.labLevel = 7;
            m.labFluid = true;
        }
        // Restarts the count of descriptions at level 5: the value goes back from 255 to 5 with
        // each new PIA, even when the level is unchanged.
        m.labDescription = m.labLevel;
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        const QString code = s.Element(3);
        // The IMD does not say which text it carries, so the place decides. At level 5 the first
        // IMD is the short description and moves the switch to 255, which sends the second to the
        // qualifier text. A third would overwrite that one.
        switch (m.labDescription) {
        case 1: b.l1.fGroupLexiconCode.Set(code); break;
        case 2: b.l2.fSectionLexiconCode.Set(code); break;
        case 3: b.l3.fOperationGroupLexiconCode.Set(code); break;
        case 4: b.l4.fOperationLexiconCode.Set(code); break;
        case 5:
            b.l5.fConditionShortDescriptionLexiconCode.Set(code);
            m.labDescription = 255;
            break;
        case 255: b.l5.fQualifierTextLexiconCode.Set(code); break;
        default: break;
        }
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        const QString qualifier = s.Component(1, 0);
        // The qualifier, not the level, chooses the record: "1" is the labour quantity, "5" and
        // "52" the fluid quantity of the time record.
        if (qualifier == QLatin1String("1"))
            b.labour.fQuantity = s.Number(1, 1);
        else if (qualifier == QLatin1String("5") || qualifier == QLatin1String("52"))
            b.time.fQuantity = s.Number(1, 1);
        else
            return fail(QStringLiteral("Bad quantity type"));
        return 0;
    }
    if (tag == QLatin1String("ALI")) {
        SetEdiChar(b.labour.fAdditionalInfo, s.Element(3));
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        state.ended = true;
        // A last item of level 7 is treated as a LIN would treat it: a fluid one is delivered, an
        // "A1" is not.
        if (m.labLevel == 7)
            return m.labFluid ? 775 : 0;
        // A message that ends above the time level delivers the labour master buffer again,
        // as the importer expects.
        return 774;
    }
    return 0;
}

// --- parts master, lexicons, parts billing ---------------------------------------------

// A value read where a failure is caught: empty when the segment lacks it.
QString caught(const TEdiSegment &s, int element, int component)
{
    return s.ComponentOrEmpty(element, component);
}

double caughtNumber(const TEdiSegment &s, int element, int component)
{
    // A missing element and an unreadable text both become 0, so the caller cannot tell them from
    // a real 0. Use Number where the difference matters.
    bool ok = false;
    const double value = s.ComponentOrEmpty(element, component).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

// A lenient amount: 0 when the segment lacks it; a text that is no number raises.
double lenientNumber(const TEdiSegment &s, int element, int component)
{
    return s.ComponentOrEmpty(element, component).trimmed().isEmpty() ? 0.0 : s.Number(element, component);
}

bool isReplacementDigit(const QString &value)
{
    // Used only for an "AGW" reference; its callers test the qualifier first and rely on the short
    // circuit of &&, since a text such as an order number would raise here. A numeric text other
    // than these four digits is accepted but changes nothing.
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return n == 5 || n == 7 || n == 8 || n == 9;
}

int readParts(TEDIRecord &state, const TEdiSegment &s)
{
    // Serves both parts messages, which have their own states but deliver the same record 1025
    // from the same buffer. Flags such as fBonus and fLifetimeGuarantee are only ever set to true
    // here, so the buffer has to be cleared with EdiClearRecord between items.
    Module &m = module();
    TPartsRecord &r = m.buffers.parts;
    const QString tag = s.Tag();
    // The item number a LIN brought belongs to the item after the one just handed out.
    if (m.nextEanPending) {
        // Done at the start of the next read, whatever its segment, so it also comes after an
        // EdiClearRecord that the caller made for the delivered item.
        r.fEANNumber.Set(m.nextEan);
        m.nextEanPending = false;
    }
    // The two fields change together. Several segments of an item may set them (PIA, ALI and the
    // "AGW" reference), and the one read last wins.
    auto bothCodes = [&r](char code) {
        r.fReplacementTypeCode = code;
        r.fReplacementTypeCode1 = code;
    };
    if (tag == QLatin1String("LIN")) {
        const bool deliver = !state.first;
        state.first = false;
        // Must happen at each LIN: the first TAX, PRI and "A" allowance of an item mean the
        // current values and the later ones the future or second values.
        m.firstTax = m.firstPrice = m.firstDiscount = true;
        const QString ean = caught(s, 3, 0);
        if (deliver) {
            setProgress(state);
            // The number cannot go into the record yet, because the caller is about to read the
            // finished item from it.
            m.nextEan = ean;
            m.nextEanPending = true;
            return 1025;
        }
        r.fEANNumber.Set(ean);
        return 0;
    }
    if (tag == QLatin1String("PIA")) {
        // Only the first character of the function code counts. Kind "1" brings the part's own
        // codes, "2" to "4" a replacement and "5" the finish code.
        const QString kind = s.Element(1).left(1);
        if (kind == QLatin1String("1")) {
            // The first two are required and raise when absent; the other three may be missing and
            // are then emptied.
            r.fModelNumber.Set(s.Component(2, 0));
            r.fOriginCode.Set(s.Component(3, 0));
            r.fEngPartNumber.Set(caught(s, 5, 0));
            r.fMLICode.Set(caught(s, 4, 0));
            r.fExtraCode.Set(caught(s, 6, 0));
        } else if (kind == QLatin1String("2") || kind == QLatin1String("3") || kind == QLatin1String("4")) {
            // The record keeps the digit as it came, while the type codes use another numbering
            // that runs the other way: "2" becomes '3', "3" becomes '2' and "4" becomes '1'.
            r.fReplacementType = kind.at(0).toLatin1();
            r.fReplacementFinish.Set(s.Component(2, 0));
            bothCodes(kind == QLatin1String("2") ? '3' : kind == QLatin1String("3") ? '2' : '1');
        } else if (kind == QLatin1String("5")) {
            r.fFinishCode.Set(s.Component(2, 0));
            r.fMotorCode.Set(caught(s, 3, 0));
        } else {
            return fail(QStringLiteral("Unknown PIA code"));
        }
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        const QString kind = s.Element(2);
        if (kind == QLatin1String("DSC"))
            r.fPartDescCode.Set(s.Element(3));
        else if (kind == QLatin1String("98"))
            r.fMeasurement.Set(s.Element(3));
        else if (kind == QLatin1String("HAZ"))
            r.fHazardCode.Set(s.Element(3));
        else if (kind == QLatin1String("U06"))
            r.fLifetimeGuarantee = true;
        else
            return fail(QStringLiteral("Unknown IMD part"));
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        // Quantities of other kinds are skipped without an error, unlike in the job and labour
        // catalogues.
        const QString qualifier = s.Component(1, 0);
        if (qualifier == QLatin1String("53"))
            r.fMinimumOrderQuantity.Set(s.Component(1, 1));
        else if (qualifier == QLatin1String("100"))
            r.fQuantity100.Set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("ALI")) {
        const QString kind = s.Element(3);
        // These kinds override a type code that an earlier PIA of the item set. Kind "6" touches
        // only the bonus flag.
        if (kind == QLatin1String("92E"))
            bothCodes('6');
        else if (kind == QLatin1String("96E"))
            bothCodes('0');
        else if (kind == QLatin1String("6"))
            r.fBonus = true;
        else
            return fail(QStringLiteral("Unknown ALI part"));
        return 0;
    }
    if (tag == QLatin1String("RFF")) {
        const QString value = s.Component(1, 1);
        // The character is taken from the value of every RFF, whatever its qualifier, so the last
        // reference of the item decides it.
        SetEdiChar(r.fReferenceChar, value);
        if (s.Component(1, 0) == QLatin1String("AGW") && isReplacementDigit(value))
            bothCodes(value.at(0).toLatin1());
        return 0;
    }
    if (tag == QLatin1String("LOC")) {
        SetEdiChar(r.fPlaceCode, s.Element(2));
        SetEdiChar(r.fPrimarySource, s.Element(3));
        SetEdiChar(r.fSecondarySource, s.Element(4));
        return 0;
    }
    if (tag == QLatin1String("TAX")) {
        // Only the first TAX brings the customs tariff code; the second and later ones write the
        // second VAT code.
        if (m.firstTax) {
            m.firstTax = false;
            r.fVAT1.Set(s.Element(3));
            r.fCustomsTariffCode.Set(caught(s, 4, 0));
        } else {
            r.fVAT2.Set(s.Element(3));
        }
        return 0;
    }
    if (tag == QLatin1String("PRI")) {
        const QString qualifier = s.Component(1, 0);
        bool ok = false;
        // The price is read leniently and becomes 0 when it is missing or unreadable. It is stored
        // before the kind is tested, so even a PRI that is reported below fills its field and uses
        // up its turn.
        double value = s.ComponentOrEmpty(1, 1).trimmed().toDouble(&ok);
        if (!ok)
            value = 0;
        const bool net = qualifier == QLatin1String("AAA");
        // std::exchange reads the switch and clears it in one step. With prices of 10 and 12 in
        // one item, 10 becomes the current price and 12 the future one, each with its own net
        // flag.
        if (std::exchange(m.firstPrice, false)) {
            r.fCurrentPriceNet = net;
            r.fCurrentPrice = value;
        } else {
            r.fFuturePriceNet = net;
            r.fFuturePrice = value;
        }
        // An unknown price kind is reported with the record, the import goes on.
        if (!net && qualifier != QLatin1String("AAB"))
            return fail(QStringLiteral("Bad price field ") + qualifier);
        return 0;
    }
    if (tag == QLatin1String("DTM")) {
        if (s.Component(1, 0) == QLatin1String("194"))
            r.fFuturePriceDate.Set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("ALC")) {
        if (s.Element(1) == QLatin1String("A")) {
            // Same scheme as the prices: the first "A" is the present discount code, a later one
            // the future code. An ALC of another kind does not use up the switch.
            if (std::exchange(m.firstDiscount, false))
                r.fDiscountCode = s.Element(2);
            else
                r.fFutureDiscountCode = s.Element(2);
        } else {
            r.fExchangePart.Set(s.Element(2));
        }
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // Returns the last item, which no further LIN can deliver.
        state.ended = true;
        return 1025;
    }
    return 0;
}

int readLexicon(TEDIRecord &state, const TEdiSegment &s)
{
    // One function reads the lexicon messages of every language and kind. They have separate
    // states by message code but fill the same record 1537, so a caller tells them apart by
    // fTableName or by the message it opened.
    LexiconRecord &r = module().buffers.lexicon;
    const QString tag = s.Tag();
    if (tag == QLatin1String("BGM")) {
        // Stands in the message header, ahead of the items. A caller that clears the record
        // between items loses it, and the check of 1537 demands it, so it has to be kept or set
        // again.
        r.fTableName.Set(s.Component(1, 3));
        return 0;
    }
    if (tag == QLatin1String("LIN"))
        return itemBoundary(state, 1537);
    if (tag == QLatin1String("PIA")) {
        // The IMD segments append to the description, so it must be emptied here, or each item
        // would begin with the texts of those before it.
        r.fDescription.Set(QString());
        r.fCode.Set(s.Component(2, 0));
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        // A text may be split over two components and over several IMDs. "AB" and "CD" in one IMD
        // and "EF" in the next give "ABCDEF", with no separator added.
        r.fDescription.Set(r.fDescription.Text() + s.Component(3, 3) + s.Component(3, 4));
        return 0;
    }
    if (tag == QLatin1String("RFF")) {
        const QString qualifier = s.Component(1, 0);
        if (qualifier == QLatin1String("ACD"))
            r.fRefACD.Set(caught(s, 1, 1));
        else if (qualifier != QLatin1String("API"))
            return fail(QStringLiteral("Bad RFF identifier"));
        return 0;
    }
    if (tag == QLatin1String("TAX")) {
        // The fourth element tells the two tax codes apart, and an item may bring both in separate
        // TAX segments.
        const QString kind = s.Element(4);
        if (kind == QLatin1String("S"))
            r.fTaxCodeS.Set(s.Element(3));
        else if (kind == QLatin1String("O"))
            r.fTaxCodeO.Set(s.Element(3));
        else
            return fail(QStringLiteral("Unknown VAT type"));
        return 0;
    }
    if (tag == QLatin1String("PCD")) {
        const QString qualifier = s.Component(1, 0);
        // Kind "12" may lack a readable value and then counts as 0, while kind "18" must be a
        // number or the read raises.
        if (qualifier == QLatin1String("12"))
            r.fPercent12 = caughtNumber(s, 1, 1);
        else if (qualifier == QLatin1String("18"))
            r.fPercent18 = s.Number(1, 1);
        else
            return fail(QStringLiteral("Unknown percent type"));
        return 0;
    }
    if (tag == QLatin1String("MOA")) {
        if (s.Component(1, 0) != QLatin1String("23"))
            return fail(QStringLiteral("Bad MOA identifier"));
        r.fAmount23 = caughtNumber(s, 1, 1);
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // Several messages share an interchange: the next one's first LIN delivers nothing.
        state.first = true;
        return 1537;
    }
    if (tag == QLatin1String("UNZ")) {
        // Only the UNZ ends this message. It delivers nothing, because the UNT before it already
        // returned the last item.
        state.ended = true;
        return 0;
    }
    return 0;
}

int readPartsBilling(TEDIRecord &state, const TEdiSegment &s)
{
    // Collects one invoiced part between two LINs. Invoice number and date are written into the
    // same record as the item's values, so they reach an item only if they were read after the
    // last clearing of the buffer.
    PartsBillingRecord &r = module().buffers.billing;
    // Written again with each segment, so the reference is present even when the caller cleared
    // the record after the previous item.
    r.fInterchangeReference.Set(state.reference);
    const QString tag = s.Tag();
    if (tag == QLatin1String("LIN"))
        return itemBoundary(state, 2817);
    if (tag == QLatin1String("PIA")) {
        const QString kind = s.Element(1);
        // The whole element is compared here, not its first character as in the parts master. The
        // digits map in the same crossed way, but only "4" stores the replacement finish.
        if (kind == QLatin1String("2")) {
            r.fReplacementType = '3';
        } else if (kind == QLatin1String("3")) {
            r.fReplacementType = '2';
        } else if (kind == QLatin1String("4")) {
            r.fReplacementType = '1';
            r.fReplacementFinish.Set(s.Component(2, 0));
        } else if (kind == QLatin1String("5")) {
            r.fFinishCode.Set(s.Component(2, 0));
            r.fMotorCode.Set(caught(s, 3, 0));
        } else if (kind != QLatin1String("1")) {
            return fail(QStringLiteral("Unknown PIA PRODUCT ID. FUNCTION QUALIFIER"));
        }
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        r.fQuantity.Set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("QVR")) {
        const QString qualifier = s.Component(1, 1);
        // The sign is carried by the qualifier and put in front of the text: a variance of 5 is
        // stored as "5" for "121" and as "-5" for "119".
        if (qualifier == QLatin1String("121"))
            r.fQuantityVariance.Set(s.Component(1, 0));
        else if (qualifier == QLatin1String("119"))
            r.fQuantityVariance.Set(u'-' + s.Component(1, 0));
        else
            return fail(QStringLiteral("Unknown QVR Quantity qualifier"));
        return 0;
    }
    if (tag == QLatin1String("FTX")) {
        // Other free texts are allowed and skipped. Only the first element is strict for them, the
        // third is read just for "DEL".
        if (s.Element(1) == QLatin1String("DEL"))
            SetEdiChar(r.fDeliveryNote, s.Element(3));
        return 0;
    }
    if (tag == QLatin1String("ALI")) {
        const QString kind = s.Element(3);
        // Writes the same field as the PIA and the "AGW" reference do, so the segment read last in
        // the item decides the replacement type.
        if (kind == QLatin1String("86E"))
            r.fReplacementType = '4';
        else if (kind == QLatin1String("96E"))
            r.fReplacementType = '0';
        else if (kind == QLatin1String("92E"))
            r.fReplacementType = '6';
        else
            return fail(QStringLiteral("Unknown ALI part"));
        return 0;
    }
    if (tag == QLatin1String("LOC")) {
        if (s.Element(1) == QLatin1String("8"))
            r.fLocation.Set(s.Element(2));
        return 0;
    }
    if (tag == QLatin1String("RFF")) {
        const QString qualifier = s.Component(1, 0);
        // Handled ahead of the others because an invoice number may be missing, while the rest
        // read their value strictly.
        if (qualifier == QLatin1String("IV")) {
            r.fInvoiceNumber.Set(caught(s, 1, 1));
            return 0;
        }
        const QString value = s.Component(1, 1);
        if (qualifier == QLatin1String("ON"))
            r.fOrderNumber.Set(value);
        else if (qualifier == QLatin1String("SS"))
            r.fRefSS.Set(value);
        else if (qualifier == QLatin1String("SRN"))
            r.fRefSRN.Set(value);
        else if (qualifier == QLatin1String("SSC"))
            r.fRefSSC.Set(value);
        else if (qualifier == QLatin1String("AGW") && isReplacementDigit(value))
            r.fReplacementType = value.at(0).toLatin1();
        return 0;
    }
    if (tag == QLatin1String("PRI")) {
        const QString qualifier = s.Component(1, 0);
        if (qualifier == QLatin1String("AAA")) {
            // The flag tells a price that was sent from one that was not, since the price itself
            // is kept as text. Both kinds may occur in the same item.
            r.fHasPriceAAA = true;
            r.fPriceAAA.Set(s.Component(1, 1));
        } else if (qualifier == QLatin1String("AAB")) {
            r.fHasPriceAAB = true;
            r.fPriceAAB.Set(s.Component(1, 1));
        } else {
            return fail(QStringLiteral("Bad price field ") + qualifier);
        }
        return 0;
    }
    if (tag == QLatin1String("DTM")) {
        if (s.Component(1, 0) == QLatin1String("171"))
            r.fInvoiceDate.Set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        state.ended = true;
        return 2817;
    }
    return 0;
}

// --- vehicle billing --------------------------------------------------------------------

QString quotedSegment()
{
    // Uses the text that EdiReadRecord stored before it called the reading function.
    return u'"' + module().lastSegment + u'"';
}

void flushText(Module &m)
{
    // A line with no text counts as not pending. These flush functions leave the record as it is,
    // so a caller that starts a new line must reset it, or the old one would be delivered twice.
    if (!m.vbText.FreeText.isEmpty() && m.vbTextHandler)
        m.vbTextHandler(m.vbText);
}

void flushExtra(Module &m)
{
    // A code or a description alone is enough to deliver the line; an amount with neither is not.
    if ((!m.vbExtra.Code.isEmpty() || !m.vbExtra.Description.isEmpty()) && m.vbExtraHandler)
        m.vbExtraHandler(m.vbExtra);
}

void flushLine(Module &m)
{
    // Position 0 stands for "no line open", which is what the reset record is compared with here.
    if (m.vbLine.PositionNumber != 0 && m.vbLineHandler)
        m.vbLineHandler(m.vbLine);
}

int vehicleHeader(const TEdiSegment &s)
{
    // Called for a BGM directly, or one segment later when the BGM first had to deliver the
    // invoice before it. The type is checked before anything is stored, so a rejected header
    // leaves the record unchanged.
    TVehicleBillingRecord &r = module().buffers.vehicle;
    const QString type = s.Component(1, 0);
    if (type != QLatin1String("325") && type != QLatin1String("380") && type != QLatin1String("384"))
        return fail(QStringLiteral("Bad BGM identifier: ") + quotedSegment());
    r.InvoiceType = type;
    r.InvoiceNumber = s.Component(2, 0);
    r.InvoiceTypePreBilling = s.Component(3, 0);
    return 0;
}

int readVehicleBilling(TEDIRecord &state, const TEdiSegment &s)
{
    // The main record 3073 collects the header, vehicle and totals of an invoice, while texts,
    // allowances and option lines leave through handlers during the read. The section switches
    // decide what an ambiguous segment means, because MOA, PRI, IMD and PIA occur in several
    // sections.
    Module &m = module();
    TVehicleBillingRecord &r = m.buffers.vehicle;
    // The header of a BGM that handed out the invoice before it.
    if (m.vbPendingHeader) {
        // The copy is taken and the kept header dropped before it is parsed, so a header that
        // fails is not tried again with the next segment.
        const TEdiSegment header = *m.vbPendingHeader;
        m.vbPendingHeader.reset();
        if (vehicleHeader(header) < 0)
            return -1;
    }
    const QString tag = s.Tag();
    // Stamps a line with the header values known at that moment. The BGM and the DTM with "137"
    // must therefore come ahead of the lines, which are not updated afterwards.
    auto fromHeader = [&r](auto &line) {
        line.InvoiceDate = r.InvoiceDate;
        line.InvoiceNumber = r.InvoiceNumber;
    };
    if (tag == QLatin1String("BGM")) {
        // Discards pending lines without delivering them; delivering is the task of the UNT.
        m.vbText = {};
        m.vbExtra = {};
        m.vbLine = {};
        m.vbVehicle = m.vbAllowance = m.vbOption = m.vbSummary = false;
        // After a UNT the flag is true again, so this branch is taken only when the invoice before
        // it had no UNT. Its record must be returned first, and the new header waits because both
        // use the same buffer.
        if (!state.first) {
            state.first = false;
            setProgress(state);
            m.vbPendingHeader = s;
            return 3073;
        }
        state.first = false;
        return vehicleHeader(s);
    }
    if (tag == QLatin1String("DTM")) {
        // The three tests stand side by side and not as a chain. "261" counts only inside the
        // vehicle section, since the date belongs to the vehicle.
        if (s.Component(1, 0) == QLatin1String("137"))
            r.InvoiceDate = s.Component(1, 1);
        if (s.ComponentOrEmpty(1, 0) == QLatin1String("35"))
            r.NSCDeliveryDate = s.ComponentOrEmpty(1, 1);
        if (m.vbVehicle && s.Component(1, 0) == QLatin1String("261"))
            r.VehicleGateReleaseDate = s.Component(1, 1);
        return 0;
    }
    if (tag == QLatin1String("PAI")) {
        // An empty code does not overwrite a method read earlier.
        if (!s.ComponentOrEmpty(1, 2).isEmpty())
            r.MethodOfPayment = s.ComponentOrEmpty(1, 2);
        return 0;
    }
    if (tag == QLatin1String("FTX")) {
        const QString kind = s.ComponentOrEmpty(1, 0);
        if (kind == QLatin1String("PRF")) {
            r.SalesCategory = s.ComponentOrEmpty(1, 2);
        } else if (kind == QLatin1String("AAI")) {
            // The text collected before is delivered first, since the record holds only one. The
            // new one joins up to five components, missing ones adding nothing, and waits in turn
            // for the next "AAI" or the UNT.
            flushText(m);
            m.vbText = {};
            for (int c = 0; c <= 4; ++c)
                m.vbText.FreeText += s.ComponentOrEmpty(4, c);
            fromHeader(m.vbText);
        }
        return 0;
    }
    if (tag == QLatin1String("RFF")) {
        const QString kind = s.ComponentOrEmpty(1, 0);
        if (kind == QLatin1String("IV"))
            r.InvoiceNumberSource = s.ComponentOrEmpty(1, 1);
        else if (kind == QLatin1String("CO"))
            r.DealerOrderNumber = s.ComponentOrEmpty(1, 1);
        else if (kind == QLatin1String("API"))
            r.InvoicedDealerFordDealerCode = s.ComponentOrEmpty(1, 1);
        // Inside the vehicle section the same segment is looked at a second time for the vehicle's
        // own references. Outside it they are ignored.
        if (m.vbVehicle) {
            if (s.Component(1, 0) == QLatin1String("AKG"))
                r.VehicleIdentificationNum = s.Component(1, 1);
            else if (s.Component(1, 0) == QLatin1String("ACD"))
                r.VehicleEntityCode = s.Component(1, 1);
        }
        return 0;
    }
    if (tag == QLatin1String("NAD")) {
        const QString party = s.Component(1, 0);
        if (party == QLatin1String("SE") || party == QLatin1String("BY")) {
            // Only codes qualified with "9" are accepted for these two parties. Other parties are
            // skipped before this test.
            if (s.Component(2, 2) != QLatin1String("9"))
                return fail(QStringLiteral("Bad NAD+%1+ identifier: ").arg(party) + quotedSegment());
            (party == QLatin1String("SE") ? r.FordCompanyWhichIssuesInvoice : r.ReceivingDealerILNNumber) =
                s.Component(2, 0);
        }
        return 0;
    }
    if (tag == QLatin1String("CUX")) {
        if (s.Component(1, 0) == QLatin1String("2"))
            r.Currency = s.Component(1, 1);
        return 0;
    }
    if (tag == QLatin1String("LIN")) {
        // Each LIN closes the vehicle section and the allowance; kind "1" reopens the vehicle
        // section and kind "2" starts an option line.
        m.vbVehicle = m.vbAllowance = false;
        const QString kind = s.Component(1, 0);
        if (kind == QLatin1String("1")) {
            m.vbVehicle = true;
        } else if (kind == QLatin1String("2")) {
            // The line before is complete and goes out before its record is reused. This happens
            // ahead of the conversion below, so an unreadable position raises only after the
            // earlier line has been delivered.
            flushLine(m);
            m.vbLine = {};
            bool ok = false;
            const int position = s.Component(4, 1).toInt(&ok);
            if (!ok)
                throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s.Component(4, 1)));
            m.vbLine.PositionNumber = position;
            fromHeader(m.vbLine);
            m.vbOption = true;
        }
        return 0;
    }
    if (tag == QLatin1String("ALC")) {
        const QString kind = s.ComponentOrEmpty(1, 0);
        if (kind == QLatin1String("A") || kind == QLatin1String("C")) {
            // Delivers the allowance or charge collected so far, then starts the new one. Its
            // amount is not known yet: it follows in a MOA of kind "8".
            flushExtra(m);
            m.vbExtra = {};
            m.vbExtra.AllowanceIndicator = kind;
            m.vbExtra.Code = s.ComponentOrEmpty(2, 0);
            m.vbExtra.Description = s.ComponentOrEmpty(5, 3) + s.ComponentOrEmpty(5, 4);
            fromHeader(m.vbExtra);
            m.vbAllowance = true;
        }
        return 0;
    }
    if (tag == QLatin1String("MOA")) {
        const QString kind = s.Component(1, 0);
        // Each amount is accepted only in its section. A "79" outside the vehicle section or a
        // "128" before the UNS is dropped without an error.
        if (m.vbVehicle && kind == QLatin1String("79"))
            r.SubtotalVehicleOptions = s.Number(1, 1);
        if (m.vbAllowance && kind == QLatin1String("8"))
            m.vbExtra.Amount = s.Number(1, 1);
        if (m.vbOption && kind == QLatin1String("38"))
            m.vbLine.LineAmount = s.Number(1, 1);
        if (m.vbSummary) {
            if (kind == QLatin1String("128"))
                r.TotalLineItemsAmount = s.Number(1, 1);
            else if (kind == QLatin1String("9"))
                r.TotalInvoiceAmountInclVAT = lenientNumber(s, 1, 1);
            else if (kind == QLatin1String("1"))
                r.TotalVATAmountPerRate = lenientNumber(s, 1, 1);
        }
        return 0;
    }
    if (tag == QLatin1String("PIA")) {
        const QString kind = s.ComponentOrEmpty(1, 0), qualifier = s.ComponentOrEmpty(2, 1);
        if (m.vbVehicle && kind == QLatin1String("1") && qualifier == QLatin1String("PW"))
            r.VehicleKilowatt = s.Number(2, 0);
        // The qualifier itself is kept as the line type, so the handler can tell the two kinds of
        // option line apart.
        if (m.vbOption && kind == QLatin1String("5") &&
            (qualifier == QLatin1String("V1") || qualifier == QLatin1String("O2"))) {
            m.vbLine.LineType = qualifier;
            m.vbLine.OptionCode = s.ComponentOrEmpty(2, 0);
        }
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        if (s.ComponentOrEmpty(1, 0) == QLatin1String("F")) {
            // Long descriptions come in several IMDs and are appended. The vehicle's text lives in
            // the main record and is not emptied here, so that record must be cleared before the
            // next invoice; an option line starts empty by itself.
            const QString text = s.ComponentOrEmpty(3, 3) + s.ComponentOrEmpty(3, 4);
            if (m.vbVehicle)
                r.VehicleTypeDescription += text;
            if (m.vbOption)
                m.vbLine.Description += text;
        }
        return 0;
    }
    if (tag == QLatin1String("PRI")) {
        if (s.Component(1, 0) == QLatin1String("INF")) {
            if (m.vbVehicle) {
                // The fourth component separates the two vehicle prices, both of which come under
                // "INF". An option line has only the one price and does not look at it.
                if (s.Component(1, 3) == QLatin1String("RTP"))
                    r.VehicleRetailPrice = s.Number(1, 1);
                else if (s.Component(1, 3) == QLatin1String("ABA"))
                    r.VehiclePurchaseAccountingVal = s.Number(1, 1);
            }
            if (m.vbOption)
                m.vbLine.RetailPrice = s.Number(1, 1);
        }
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        if (m.vbVehicle && s.Component(1, 0) == QLatin1String("47"))
            r.VehicleInvoiceQuantity = s.Number(1, 1);
        return 0;
    }
    if (tag == QLatin1String("TAX")) {
        // The rate is taken only from the summary, as TAX segments may also stand with the lines.
        // An absent rate counts as 0.
        if (m.vbSummary && s.Component(1, 0) == QLatin1String("7"))
            r.VATRate = lenientNumber(s, 5, 3);
        return 0;
    }
    if (tag == QLatin1String("UNS")) {
        if (s.Component(1, 0) != QLatin1String("S"))
            return fail(QStringLiteral("Bad UNS identifier: ") + quotedSegment());
        // From here on the MOA and TAX segments are totals of the invoice, until the next BGM or
        // the UNT.
        m.vbSummary = true;
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // The last line of each kind has no successor to push it out. The handlers run here, so
        // the lines reach the importer before the invoice record that this call returns.
        flushText(m);
        flushExtra(m);
        flushLine(m);
        m.vbText = {};
        m.vbExtra = {};
        m.vbLine = {};
        m.vbVehicle = m.vbAllowance = m.vbOption = m.vbSummary = false;
        // Tells the next BGM that there is nothing left to deliver. The message goes on to the
        // following invoice and ends only with the UNZ.
        state.first = true;
        return 3073;
    }
    if (tag == QLatin1String("UNZ")) {
        state.ended = true;
        return 0;
    }
    return 0;
}

// --- VISTA order-to-delivery ------------------------------------------------------------

int readVista(TEDIRecord &state, const TEdiSegment &s)
{
    Module &m = module();
    TVISTAOTDRecord &r = m.buffers.vista;
    if (state.first) {
        // Done with the first segment after opening and after each UNT, whatever its tag. Only the
        // equipment list is emptied, because it is built by appending; other fields keep their
        // values until the caller clears record 3329.
        r.EQUIPMENT_CODES.clear();
        m.vistaGroup = 255;
        m.vistaContext = 0;
        state.first = false;
    }
    const QString tag = s.Tag();
    if (tag == QLatin1String("RFF")) {
        const QString q = s.Component(1, 0);
        // Setters are used in place of pointers, so that fields of different types can share a
        // table. The value is read inside the loop, hence an unlisted qualifier does not raise
        // when it has no value.
        const std::pair<const char *, std::function<void(const QString &)>> fields[] = {
            {"AKG", [&](const QString &v) { r.VIN.Set(v); }},
            {"AGW", [&](const QString &v) { r.NSCSALESTYPE.Set(v); }},
            {"CAN", [&](const QString &v) { r.NSCSALESCATEGORY.Set(v); }},
            {"COE", [&](const QString &v) { r.NSCORDERSALESTYPE.Set(v); }},
            {"ACD", [&](const QString &v) { r.NSCRETAILSALESTYPE.Set(v); }},
            {"CH", [&](const QString &v) { r.NSCVEHICLECATEGORY.Set(v); }},
        };
        for (const auto &[qualifier, set] : fields)
            if (q == QLatin1String(qualifier))
                set(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("FTX")) {
        // The purpose code chooses the field. "PUR" is a pure flag: its presence sets the field
        // and its text is not read.
        const QString q = s.Component(1, 0);
        if (q == QLatin1String("AAB"))
            r.PAYMENT_TERM.Set(s.Component(3, 0));
        else if (q == QLatin1String("AAI"))
            r.STATUSCODE.Set(s.Component(3, 0));
        else if (q == QLatin1String("OSI"))
            r.VEHICLEBUILDPLANT.Set(s.Component(3, 0));
        else if (q == QLatin1String("PUR"))
            r.AVAILFORLOCATOR = true;
        return 0;
    }
    if (tag == QLatin1String("NAD")) {
        const QString q = s.Component(1, 0);
        const std::pair<const char *, std::function<void(const QString &)>> fields[] = {
            {"SU", [&](const QString &v) { r.MARKETCODE.Set(v); }},
            {"PX", [&](const QString &v) { r.RECEIVINGDEALERCODE.Set(v); }},
            {"BY", [&](const QString &v) { r.ALLOCATEDDEALERCODE.Set(v); }},
            {"DP", [&](const QString &v) { r.DELIVERYDEALERCODE.Set(v); }},
            {"WS", [&](const QString &v) { r.FLEETOPNUMBER.Set(v); }},
        };
        // The party's code is read only when the qualifier is listed, so other parties may come
        // without one.
        for (const auto &[qualifier, set] : fields)
            if (q == QLatin1String(qualifier))
                set(s.Component(2, 0));
        return 0;
    }
    if (tag == QLatin1String("DOC")) {
        // Besides bringing its own numbers, a DOC sets the context for the DTM and STS segments
        // after it. "352" gives context 1, "90E" 2, "29E" 3, "42E" 4, "61E" 5 and "73E" 6. The
        // other documents leave the context of the one before in force.
        const QString q = s.Component(1, 0);
        if (q == QLatin1String("90E"))
            m.vistaContext = 2;
        if (q == QLatin1String("29E"))
            m.vistaContext = 3;
        if (q == QLatin1String("42E"))
            m.vistaContext = 4;
        if (q == QLatin1String("61E"))
            m.vistaContext = 5;
        if (q == QLatin1String("22E")) {
            r.ORDERTYPE.Set(caught(s, 1, 3));
            r.NSCORDERNUMBER.Set(s.Component(2, 0));
        }
        if (q == QLatin1String("73E")) {
            r.CONTRACTNUMBER.Set(caught(s, 2, 0));
            m.vistaContext = 6;
        }
        if (q == QLatin1String("220")) {
            r.DEALERORDERTYPE.Set(caught(s, 1, 3));
            r.DEALERORDERNUMBER.Set(s.Component(2, 0));
        }
        if (q == QLatin1String("230"))
            r.ORDERVERSION.Set(s.Component(2, 0));
        if (q == QLatin1String("352")) {
            r.ORBITNUMBER.Set(s.Component(2, 0));
            m.vistaContext = 1;
        }
        return 0;
    }
    if (tag == QLatin1String("DTM")) {
        const QString q = s.Component(1, 0);
        const int context = m.vistaContext;
        auto value = [&s] { return s.Component(1, 1); };
        if (q == QLatin1String("9")) {
            // For this qualifier the format decides first: "802" is the allocation month, whatever
            // the context. A "102" date goes by the context: 1, 2 and 6 have a field each, the
            // others drop it.
            const QString format = s.Component(1, 2);
            if (format == QLatin1String("802"))
                r.ORC_OSR_ALLOCMONTH.Set(value());
            else if (format == QLatin1String("102")) {
                if (context == 1)
                    r.ORBITDATE.Set(value());
                else if (context == 2)
                    r.BUILDSEGMENTEDDATE.Set(value());
                else if (context == 6)
                    r.RETAILSALESPROCESSDATE.Set(value());
            }
            return 0;
        }
        // One qualifier serves three dates. After a "29E" document it is the end of a delay, after
        // a "73E" the retail cancellation, and otherwise the dealer's.
        if (q == QLatin1String("206")) {
            (context == 3 ? r.DELAYENDDATE : context == 6 ? r.RETAILCANCELDATE : r.DEALERCANCELDATE).Set(value());
            return 0;
        }
        if (q == QLatin1String("265")) {
            if (context == 2)
                r.BUILDSCHEDULEDATE.Set(s.Component(1, 2));
            else
                r.DEALERALLOCMONTH.Set(value());
            return 0;
        }
        // After a "61E" document this is the date of the CVDB status, otherwise that of the order
        // version.
        if (q == QLatin1String("334")) {
            (context == 5 ? r.CVDBSTATUSDATE : r.ORDERVERSIONDATE).Set(value());
            return 0;
        }
        // These qualifiers mean the same in each context. The table can hold plain pointers
        // because the fields share the type TShortString<8>; a field of another length does not
        // fit in it.
        const std::pair<const char *, TShortString<8> *> dates[] = {
            {"4", &r.DEALERORDERDATE},        {"8", &r.RETAILORDERADVICEPROCDATE}, {"17", &r.ETADATE},
            {"18", &r.SEGMENTEDDATE},         {"35", &r.DEALERDELIVERYDATE},      {"94", &r.ASSEMBLYOFFLINEDATE},
            {"136", &r.GATERELEASEDATE},      {"178", &r.COMPOUNDENTRYDATE},      {"186", &r.COMPOUNDEXITDATE},
            {"193", &r.SCHEDULEDDATE},        {"194", &r.RETAILADVICERECEIPTDATE}, {"261", &r.ORBITLASTHOLDENDDATE},
            {"356", &r.RETAILDEALERDATE},     {"359", &r.ETAWEEKENDDATE},
        };
        for (const auto &[qualifier, field] : dates)
            if (q == QLatin1String(qualifier))
                field->Set(value());
        if (q == QLatin1String("55"))
            r.SOURCE_ALLOCMONTH.Set(value());
        return 0;
    }
    if (tag == QLatin1String("STS")) {
        // Both codes are read strictly, so the second element has to exist even where it is empty.
        // The tests below exclude one another by their values, not by their order.
        const QString a = s.Component(1, 0), b = s.Component(2, 0);
        if (a == QLatin1String("1") && b == QLatin1String("20E"))
            r.DIRECTDELIVERY = true;
        if (a == QLatin1String("2") && b == QLatin1String("2"))
            r.EOCFEASIBILITY = true;
        if (a == QLatin1String("2") && b == QLatin1String("5"))
            r.RETAILADVICERECEIPT = true;
        // The hold reason belongs to the "352" document, so it is taken only in context 1.
        if (a == QLatin1String("2") && b == QLatin1String("63E") && m.vistaContext == 1)
            r.ORBITLASTHOLDREASON.Set(s.Component(3, 0));
        if (a == QLatin1String("6"))
            r.DEALERPRIORITY.Set(b);
        if (a == QLatin1String("7") && b == QLatin1String("25"))
            r.DELAYCODE.Set(caught(s, 3, 0));
        // An empty second code is meaningful here: it marks the CVDB status, while "25" in the
        // same place marks a delay.
        if (a == QLatin1String("7") && b.isEmpty())
            r.CVDBSTATUSCODE.Set(s.Component(3, 0));
        return 0;
    }
    if (tag == QLatin1String("LIN")) {
        const QString kind = s.Component(1, 0);
        static const std::pair<const char *, int> groups[] = {{"2", 0}, {"3", 1}, {"5", 2},
                                                              {"6", 3}, {"7", 4}, {"8", 5}};
        // Turns the kind into the group that gives the LOC, PIA and IMD segments below their
        // meaning: kind "3" is group 1, the equipment items, and kind "6" is group 3. A kind not
        // listed leaves the earlier group in force.
        for (const auto &[code, group] : groups)
            if (kind == QLatin1String(code))
                m.vistaGroup = group;
        if (kind == QLatin1String("4"))
            r.SVOINDICATOR = true;
        return 0;
    }
    if (tag == QLatin1String("LOC")) {
        // The place itself does not tell what it is; the group of the last LIN does. In the groups
        // not named here a LOC is ignored.
        if (m.vistaGroup == 3)
            r.MARKETCOMPOUNDCODE.Set(s.Component(2, 0));
        else if (m.vistaGroup == 4)
            r.DESTINATIONCODE.Set(s.Component(2, 0));
        else if (m.vistaGroup == 5)
            r.CVDBLOCATION.Set(s.Component(2, 0));
        return 0;
    }
    if (tag == QLatin1String("PIA")) {
        // Only supplier codes of this form are used. The test runs ahead of the groups, so other
        // PIAs have no effect, not even on the item in progress.
        if (s.Component(1, 0) != QLatin1String("5") || s.Component(2, 1) != QLatin1String("GU"))
            return 0;
        if (m.vistaGroup == 0) {
            r.ENTITY.Set(s.Component(2, 0));
        } else if (m.vistaGroup == 2) {
            r.SVOCODE.Set(s.Component(2, 0));
        } else if (m.vistaGroup == 1) {
            // Starts a fresh item, so that no text of the item before is left. It goes out only
            // when its IMD arrives, so the PIA must come first.
            m.vistaItem = TVistaSpecItem();
            m.vistaItem.code.Set(s.Component(2, 0));
        }
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        if (m.vistaGroup != 1)
            return 0;
        // The comma goes in front of every text but the first, so the texts "A" and "B" give "A,B"
        // without a comma at the end.
        if (!r.EQUIPMENT_CODES.trimmed().isEmpty())
            r.EQUIPMENT_CODES += u',';
        m.vistaItem.text.Set(s.Component(3, 3));
        r.EQUIPMENT_CODES += m.vistaItem.text.Text();
        // Runs during the read, ahead of the record 3329 that the UNT delivers. The item is passed
        // by reference and the record's list already holds its text.
        if (m.vistaHandler)
            m.vistaHandler(m.vistaItem);
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // The date was taken from the interchange when the file was registered, not from this
        // message, and so is the same for its messages.
        r.DOCUMENTDATE.Set(state.messageDate);
        state.first = true;
        return 3329;
    }
    if (tag == QLatin1String("UNZ")) {
        state.ended = true;
        return 0;
    }
    return 0;
}

bool badDate(const QString &text)
{
    // An empty date passes, because the fields checked with this may be left out. A filled one
    // must be a real calendar day.
    return !text.isEmpty() && !EdiTextToDate(text).isValid();
}

QString charText(char c)
{
    // A zero character means "not set" and must become an empty text, since the checks ask isEmpty
    // and would otherwise see a string of one character.
    return c ? QString(QLatin1Char(c)) : QString();
}

// --- REACT SR sales reports -------------------------------------------------------------

QByteArray reactText(const QString &text)
{
    // The REACT SR records hold their texts as CP1250 bytes, unlike the vehicle and VISTA records,
    // so each value passes through here.
    return UnicodeToCp1250(text);
}

// A day count since 30 December 1899; 0 for an empty or invalid date text.
double reactDate(const QString &text)
{
    // The text "19000101" gives 2, as 31 December 1899 is day 1.
    const QDate date = EdiTextToDate(text);
    return date.isValid() ? double(QDate(1899, 12, 30).daysTo(date)) : 0.0;
}

QString reactQuoted(const TEdiSegment &s)
{
    // Quotes the segment it is given and not lastSegment, which already holds the following
    // segment when a kept BGM header is parsed.
    return u'"' + Cp1250ToUnicode(s.text) + u'"';
}

// Hands the pending lines out (only in an import pass) and resets them, whatever the mode.
// The lines are taken first, so a handler that raises leaves nothing pending behind it.
void reactFlush(Module &m, const TEDIRecord &state)
{
    // The pending lines are emptied even in a pass that delivers nothing, so both passes go
    // through the same states.
    ReactSrLines lines = std::exchange(m.rsLines, ReactSrLines());
    m.rsLine = ReactLine::None;
    m.rsSummary = false;
    // The flag is set when the message was opened with mode 1. Such a pass still reports faulty
    // segments, but the handlers stay silent.
    if (state.mode)
        return;
    const ReactSrHandlers &h = m.rsHandlers;
    // The vehicle is recognised by its identification number and not by the invoice number: a LIN
    // "0" opens the line, but without an "AKG" reference there is nothing to deliver.
    if (!lines.vehicle.VehicleIdentificationNumber.isEmpty() && h.vehicle)
        h.vehicle(lines.vehicle);
    // The other lines get the invoice number from reactStart when they are opened, so a filled
    // number means that the line was really started. As one line at most is open, this calls at
    // most one handler.
    auto give = [](auto &record, const auto &handler) {
        if (!record.InvoiceNumber.isEmpty() && handler)
            handler(record);
    };
    give(lines.labour, h.labour);
    give(lines.parts, h.parts);
    give(lines.other, h.other);
    give(lines.comments, h.comments);
    give(lines.sales, h.sales);
    give(lines.tradeIn, h.tradeIn);
    give(lines.finance, h.finance);
}

// Opening a line delivers the one before it. The reference returned points into the pending
// records, so it must be filled before the next flush exchanges their contents. Invoice date and
// number are copied now, which is why the header's BGM and DTM have to precede the lines.
template <class Line> Line &reactStart(Module &m, const TEDIRecord &state, ReactLine kind, Line ReactSrLines::*line)
{
    reactFlush(m, state);
    m.rsLine = kind;
    Line &record = m.rsLines.*line;
    record.InvoiceDate = m.buffers.reactsr.InvoiceDate;
    record.InvoiceNumber = m.buffers.reactsr.InvoiceNumber;
    return record;
}

int reactHeader(const TEdiSegment &s)
{
    // Checks the kind first and stores nothing when it is refused. The error is returned and not
    // raised, so the caller may read on.
    TREACTSR_Record &r = module().buffers.reactsr;
    const QString kind = s.Component(1, 0);
    if (kind != QLatin1String("380") && kind != QLatin1String("381"))
        return fail(QStringLiteral("Bad BGM identifier: ") + reactQuoted(s));
    r.InvoiceCreditNoteIndicator = reactText(kind);
    r.InvoiceType = reactText(s.Component(1, 3));
    r.InvoiceNumber = reactText(s.Component(2, 0));
    return 0;
}

// The address words of NAD "AG" (driver) or "IV" (invoice-to), appended to what the
// fields hold: element and component of each field in declared order.
void reactAppendParty(TREACTSR_Record &r, bool driver, const TEdiSegment &s)
{
    using R = TREACTSR_Record;
    // Three tables are walked by one index, so their order is the rule that binds them: entry 5
    // reads element 4, component 0 into the surname, for the driver and the invoice-to party
    // alike.
    static QByteArray R::*const driverFields[] = {
        &R::CusDriverProfessionalTitle, &R::CusDriverAddressCityRegion, &R::CusDriverAddressCounty,
        &R::CusDriverHouseBuildingName, &R::CusDriverHouseLocationName, &R::CusDriverSurname,
        &R::CusDriverForenames,         &R::CusDriverTitle,             &R::CusDriverCompanyName1,
        &R::CusDriverCompanyName2,      &R::CusDriverAddressStreetNo,   &R::CusDriverAddressCity,
        &R::CusDriverAddressPostcode,   &R::CusDriverAddressCountry};
    static QByteArray R::*const invoiceToFields[] = {
        &R::CusInvoiceToProfessionalTitle, &R::CusInvoiceToAddressCityRegion, &R::CusInvoiceToAddressCounty,
        &R::CusInvoiceToHouseBuildingName, &R::CusInvoiceToHouseLocationName, &R::CusInvoiceToSurname,
        &R::CusInvoiceToForenames,         &R::CusInvoiceToTitle,             &R::CusInvoiceToCompanyName1,
        &R::CusInvoiceToCompanyName2,      &R::CusInvoiceToAddressStreetNo,   &R::CusInvoiceToAddressCity,
        &R::CusInvoiceToAddressPostcode,   &R::CusInvoiceToAddressCountry};
    // Each pair is an element and a component. They are read leniently, so a short address leaves
    // the later fields as they were. The assertion below catches a table that got longer, not one
    // whose order changed.
    static const int sources[][2] = {{2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {4, 0}, {4, 1},
                                     {4, 2}, {4, 3}, {4, 4}, {5, 0}, {6, 0}, {8, 0}, {9, 0}};
    static_assert(std::size(driverFields) == std::size(sources) && std::size(invoiceToFields) == std::size(sources));
    // Appending lets an address span several NADs of the same party. It also means that record
    // 3585 has to be cleared between invoices, or the next customer's words would be joined to
    // these.
    for (size_t i = 0; i < std::size(sources); ++i)
        (r.*(driver ? driverFields[i] : invoiceToFields[i])) += reactText(s.ComponentOrEmpty(sources[i][0], sources[i][1]));
}

int readReactSr(TEDIRecord &state, const TEdiSegment &s)
{
    // Lines of the invoice are opened by LIN "0", FTX "AAI" and PIA "5", filled by the segments
    // that follow and delivered by the next opening one. Which line is open decides how PIA, IMD,
    // DTM, RFF, MOA and NAD are understood; with none open they belong to the invoice.
    Module &m = module();
    TREACTSR_Record &r = m.buffers.reactsr;
    // The header of a BGM that handed out the invoice before it.
    if (m.rsPendingHeader) {
        const TEdiSegment header = *m.rsPendingHeader;
        m.rsPendingHeader.reset();
        if (reactHeader(header) < 0)
            return -1;
    }
    const QString tag = s.Tag();
    // Taken before a segment can open or close a line, so the tests below always speak of the line
    // that was open when the segment arrived.
    const ReactLine line = m.rsLine;
    const bool chargeLine = line == ReactLine::Labour || line == ReactLine::Parts || line == ReactLine::Other;
    if (tag == QLatin1String("BGM")) {
        m.rsParty = 0;
        // Pending lines go out here with the old invoice's number, which was stamped on them when
        // they were opened, before the new header is read.
        reactFlush(m, state);
        // As with the vehicle invoices, this happens only if the earlier invoice had no UNT: its
        // record is returned and the new header waits for the next call.
        if (!state.first) {
            state.first = false;
            setProgress(state);
            m.rsPendingHeader = s;
            return 3585;
        }
        state.first = false;
        return reactHeader(s);
    }
    if (tag == QLatin1String("LIN")) {
        // Each LIN closes the open line, but only "0" opens one itself. For the other kinds the
        // PIA "5" after it tells which line begins.
        reactFlush(m, state);
        if (s.Component(1, 0) == QLatin1String("0"))
            reactStart(m, state, ReactLine::Vehicle, &ReactSrLines::vehicle);
        return 0;
    }
    if (tag == QLatin1String("FTX")) {
        if (s.Component(1, 0) == QLatin1String("AAI")) {
            // The comment line is filled at once from this segment; missing components give empty
            // comments. It is delivered by whatever closes it next.
            TREACTSR_WorkshopCommentsLine_Record &c =
                reactStart(m, state, ReactLine::Comments, &ReactSrLines::comments);
            QByteArray TREACTSR_WorkshopCommentsLine_Record::*const comments[] = {
                &TREACTSR_WorkshopCommentsLine_Record::CommentLine1, &TREACTSR_WorkshopCommentsLine_Record::CommentLine2,
                &TREACTSR_WorkshopCommentsLine_Record::CommentLine3, &TREACTSR_WorkshopCommentsLine_Record::CommentLine4,
                &TREACTSR_WorkshopCommentsLine_Record::CommentLine5};
            for (int i = 0; i < 5; ++i)
                c.*comments[i] = reactText(s.ComponentOrEmpty(4, i));
        }
        return 0;
    }
    if (tag == QLatin1String("PIA")) {
        const QString kind = s.Component(1, 0);
        // Kind "1" adds a property to the line that is open, while kind "5" names the main code
        // and opens a new line, except within the vehicle line.
        if (kind == QLatin1String("1")) {
            if (line == ReactLine::Vehicle) {
                using V = TREACTSR_VehicleData_Record;
                static const std::pair<const char *, QByteArray V::*> items[] = {
                    {"MN", &V::VehicleSupplierModelCode}, {"GU", &V::VehicleSupplierMakeCode},
                    {"GB", &V::VehicleBuyerModelCode},    {"IN", &V::VehicleBuyerMakeCode},
                    {"EG", &V::VehicleEngineNumber},      {"ES", &V::VehicleEngineSize},
                    {"FI", &V::FuelIndicator},            {"CI", &V::CatalystIndicator},
                    {"TR", &V::TransmissionType}};
                const QString qualifier = s.Component(2, 1);
                // The value is read only for a listed qualifier. Others are skipped without an
                // error.
                for (const auto &[code, field] : items)
                    if (qualifier == QLatin1String(code))
                        m.rsLines.vehicle.*field = reactText(s.Component(2, 0));
            } else if ((line == ReactLine::Labour || line == ReactLine::Parts) &&
                       s.Component(2, 1) == QLatin1String("MC")) {
                (line == ReactLine::Labour ? m.rsLines.labour.MenuCode : m.rsLines.parts.MenuCode) =
                    reactText(s.Component(2, 0));
            }
        } else if (kind == QLatin1String("5")) {
            if (line == ReactLine::Vehicle) {
                // Within the vehicle line a kind "5" gives the colour and must have no qualifier.
                // One that has a qualifier would be the start of a charge line without its own
                // LIN, and is reported.
                if (!s.ComponentOrEmpty(2, 1).isEmpty())
                    return fail(QStringLiteral("Bad PIA+5 identifier for Vehicle Colour: ") + reactQuoted(s));
                m.rsLines.vehicle.VehicleColour = reactText(s.Component(2, 0));
                return 0;
            }
            const QString qualifier = s.Component(2, 1);
            const QByteArray code = reactText(s.Component(2, 0));
            // These qualifiers share one kind of line, and the qualifier is stored in it as the
            // type code, so that the handler can still tell them apart.
            static const QStringList otherKinds{"OC", "OD", "OM", "OS", "SC", "OH", "OE"};
            if (qualifier == QLatin1String("L")) {
                // reactStart resets the pending lines before it returns the new one, so the code
                // has to be assigned to its result and not earlier.
                reactStart(m, state, ReactLine::Labour, &ReactSrLines::labour).LabourCode = code;
            } else if (qualifier == QLatin1String("P")) {
                reactStart(m, state, ReactLine::Parts, &ReactSrLines::parts).PartNumber = code;
            } else if (otherKinds.contains(qualifier)) {
                TREACTSR_OtherLine_Record &o = reactStart(m, state, ReactLine::Other, &ReactSrLines::other);
                o.ItemCode = code;
                o.TypeCode = reactText(qualifier);
            } else if (qualifier == QLatin1String("VS")) {
                reactStart(m, state, ReactLine::Sales, &ReactSrLines::sales).ItemCode = code;
            } else if (qualifier == QLatin1String("VT")) {
                reactStart(m, state, ReactLine::TradeIn, &ReactSrLines::tradeIn).ItemCode = code;
            } else if (qualifier == QLatin1String("VF")) {
                reactStart(m, state, ReactLine::Finance, &ReactSrLines::finance).ItemCode = code;
            }
        }
        return 0;
    }
    if (tag == QLatin1String("IMD")) {
        // Only free descriptions, those with an empty first element, are used. A line's text may
        // come in several IMDs and is appended; this needs no emptying, as a new line starts from
        // a fresh record.
        if (s.ComponentOrEmpty(1, 0).isEmpty()) {
            const QByteArray text = reactText(s.ComponentOrEmpty(3, 3) + s.ComponentOrEmpty(3, 4));
            ReactSrLines &l = m.rsLines;
            switch (line) {
            case ReactLine::Vehicle: l.vehicle.VehicleModelDescription += text; break;
            case ReactLine::Labour: l.labour.Description += text; break;
            case ReactLine::Parts: l.parts.Description += text; break;
            case ReactLine::Other: l.other.Description += text; break;
            case ReactLine::Sales: l.sales.Description += text; break;
            case ReactLine::TradeIn: l.tradeIn.Description += text; break;
            case ReactLine::Finance: l.finance.Description += text; break;
            case ReactLine::Comments:
            case ReactLine::None: break;
            }
        }
        return 0;
    }
    if (tag == QLatin1String("MEA")) {
        if (line == ReactLine::Vehicle && s.ComponentOrEmpty(1, 0) == QLatin1String("AAE")) {
            // The qualifier and the reading are two components of one element and are stored
            // together as texts.
            m.rsLines.vehicle.VehicleOdometerReadingQualifi = reactText(s.ComponentOrEmpty(3, 0));
            m.rsLines.vehicle.VehicleOdometerReading = reactText(s.ComponentOrEmpty(3, 1));
        }
        return 0;
    }
    if (tag == QLatin1String("DTM")) {
        const QString kind = s.Component(1, 0);
        // An open vehicle line claims every date. The invoice date "137" is then skipped, so it
        // has to come before the LIN of the vehicle.
        if (line == ReactLine::Vehicle) {
            using V = TREACTSR_VehicleData_Record;
            static const std::pair<const char *, double V::*> dates[] = {
                {"356", &V::VehicleLastSaleDate},      {"94", &V::VehicleBuildDate},
                {"7", &V::VehicleRegistrationDate},    {"324", &V::VehicleDateLastRegistered},
                {"119", &V::VehicleMOTDate1},          {"171", &V::VehicleMOTDate2}};
            for (const auto &[code, field] : dates)
                if (kind == QLatin1String(code))
                    m.rsLines.vehicle.*field = reactDate(s.Component(1, 1));
        } else if (kind == QLatin1String("137")) {
            r.InvoiceDate = reactDate(s.Component(1, 1));
        }
        return 0;
    }
    if (tag == QLatin1String("RFF")) {
        const QString kind = s.Component(1, 0);
        // The vehicle takes its own two references and drops the rest, so that a reference
        // standing with the vehicle cannot change the invoice.
        if (line == ReactLine::Vehicle) {
            if (kind == QLatin1String("AKG"))
                m.rsLines.vehicle.VehicleIdentificationNumber = reactText(s.Component(1, 1));
            else if (kind == QLatin1String("ABZ"))
                m.rsLines.vehicle.VehicleRegistrationInformation = reactText(s.Component(1, 1));
            return 0;
        }
        using R = TREACTSR_Record;
        static const std::pair<const char *, QByteArray R::*> references[] = {
            {"AGW", &R::CustomerClassCode}, {"ADE", &R::CustomerAccountNumber},
            {"AGB", &R::InvoiceToCustomerAccountNumber}, {"ACD", &R::DataSource},
            {"IV", &R::InvoiceNumberCredited}, {"VN", &R::JobNumber},
            {"CT", &R::FranchiseCode}, {"VA", &R::CompanyVATNumber}};
        // Reached only when no vehicle line is open. A reference that follows a labour or parts
        // line is still stored in the invoice.
        for (const auto &[code, field] : references)
            if (kind == QLatin1String(code))
                r.*field = reactText(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("QTY")) {
        // The line test comes first, so a QTY elsewhere is skipped even if it is incomplete.
        if ((line == ReactLine::Labour || line == ReactLine::Parts) && s.Component(1, 0) == QLatin1String("47"))
            (line == ReactLine::Labour ? m.rsLines.labour.Quantity : m.rsLines.parts.Quantity) = s.Number(1, 1);
        return 0;
    }
    if (tag == QLatin1String("MOA")) {
        const QString kind = s.Component(1, 0);
        const bool net = kind == QLatin1String("66");
        ReactSrLines &l = m.rsLines;
        // The open line decides before the summary does. Labour, parts and other lines know only
        // the net value "66"; a sales line adds the cost "345" and a finance line the monthly
        // value "28E".
        if (chargeLine) {
            if (net)
                (line == ReactLine::Labour ? l.labour.LineItemNetValue
                                           : line == ReactLine::Parts ? l.parts.LineItemNetValue
                                                                      : l.other.LineItemNetValue) = s.Number(1, 1);
        } else if (line == ReactLine::Sales) {
            if (net)
                l.sales.LineItemNetValue = s.Number(1, 1);
            else if (kind == QLatin1String("345"))
                l.sales.CostOfSale = s.Number(1, 1);
        } else if (line == ReactLine::TradeIn) {
            if (net)
                l.tradeIn.LineItemNetValue = s.Number(1, 1);
        } else if (line == ReactLine::Finance) {
            if (net)
                l.finance.LineItemNetValue = s.Number(1, 1);
            else if (kind == QLatin1String("28E"))
                l.finance.MonthlyValueOfFinanceAgreement = s.Number(1, 1);
        } else if (m.rsSummary) {
            using R = TREACTSR_Record;
            static const std::pair<const char *, double R::*> totals[] = {
                {"185", &R::SubTotalLabour},       {"186", &R::SubTotalParts},
                {"187", &R::SubTotalOther},        {"236", &R::SubTotalVehicleSales},
                {"165", &R::SubTotalVehicleTradeAdjAmount}, {"128", &R::SubTotalVehicleTradeTotAmount}};
            // The invoice total must be a number, whereas the subtotals may be sent empty and then
            // count as 0.
            if (kind == QLatin1String("79"))
                r.InvoiceTotal = s.Number(1, 1);
            for (const auto &[code, field] : totals)
                if (kind == QLatin1String(code))
                    r.*field = lenientNumber(s, 1, 1);
        }
        return 0;
    }
    if (tag == QLatin1String("NAD")) {
        const QString kind = s.Component(1, 0);
        // Within a charge line only the payment type "PR" is used and it belongs to the line. The
        // other parties are read from the header, where the same "PR" sets the type of the
        // invoice.
        if (chargeLine) {
            if (kind == QLatin1String("PR"))
                (line == ReactLine::Labour ? m.rsLines.labour.PaymentChargeType
                                           : line == ReactLine::Parts ? m.rsLines.parts.PaymentChargeType
                                                                      : m.rsLines.other.PaymentChargeType) =
                    reactText(s.Component(2, 0));
            return 0;
        }
        if (kind == QLatin1String("PR"))
            r.PaymentChargeType = reactText(s.Component(2, 0));
        else if (kind == QLatin1String("MS"))
            r.SendingDealerCode = reactText(s.Component(2, 0));
        else if (kind == QLatin1String("SE"))
            r.SellingDealerCode = reactText(s.Component(2, 0));
        else if (kind == QLatin1String("AG") || kind == QLatin1String("IV")) {
            // Remembered for the COM segments after it, which do not say whose telephone or e-mail
            // they carry.
            m.rsParty = kind == QLatin1String("AG") ? 1 : 2;
            reactAppendParty(r, m.rsParty == 1, s);
        }
        return 0;
    }
    if (tag == QLatin1String("COM")) {
        const QString kind = s.Component(1, 1);
        // A COM ahead of the first "AG" or "IV" party belongs to nobody known and is skipped.
        // Unlike the address words, the numbers are overwritten by a later COM of the same kind.
        if (m.rsParty == 0)
            return 0;
        const bool driver = m.rsParty == 1;
        if (kind == QLatin1String("TE"))
            (driver ? r.CusDriverTelephoneNumbers : r.CusInvoiceToTelephoneNumbers) = reactText(s.Component(1, 0));
        else if (kind == QLatin1String("EM"))
            (driver ? r.CusDriverEmailAddresses : r.CusInvoiceToEmailAddresses) = reactText(s.Component(1, 0));
        return 0;
    }
    if (tag == QLatin1String("ALI")) {
        // An empty code keeps the language read before, but the element itself has to be present.
        if (!s.Component(3, 0).isEmpty())
            r.LanguageCode = reactText(s.Component(3, 0));
        return 0;
    }
    if (tag == QLatin1String("CTA")) {
        if (s.Component(1, 0) == QLatin1String("SR"))
            r.SalesPerson = reactText(s.Component(2, 1));
        return 0;
    }
    if (tag == QLatin1String("CUX")) {
        if (s.Component(1, 0) == QLatin1String("2"))
            r.Currency = reactText(s.Component(1, 1));
        return 0;
    }
    if (tag == QLatin1String("PAT")) {
        // Terms of payment are understood only for a finance line; anywhere else the segment is an
        // error.
        if (line != ReactLine::Finance)
            return fail(QStringLiteral("Bad PAT identifier: ") + reactQuoted(s));
        if (s.Component(1, 0) == QLatin1String("1"))
            m.rsLines.finance.TermOfAgreement = s.Number(1, 1);
        return 0;
    }
    if (tag == QLatin1String("UNS")) {
        // The flush comes first for two reasons: it closes the open line, which would otherwise
        // claim the totals, and it sets rsSummary to false, so the switch can be turned on only
        // after it.
        reactFlush(m, state);
        if (s.Component(1, 0) != QLatin1String("S"))
            return fail(QStringLiteral("Bad UNS identifier: ") + reactQuoted(s));
        m.rsSummary = true;
        return 0;
    }
    if (tag == QLatin1String("UNT")) {
        // Delivers the last line, so the handlers have seen the invoice's lines before the caller
        // gets the record 3585.
        reactFlush(m, state);
        state.first = true;
        return 3585;
    }
    if (tag == QLatin1String("UNZ")) {
        state.ended = true;
        return 0;
    }
    return 0;
}

// --- checks -------------------------------------------------------------------------------

struct Check
{
    // Condition and message are both worked out for the whole list before the first check is
    // looked at. A condition therefore cannot rely on the checks ahead of it and must guard
    // itself, as the tests of type.at(0) do with isEmpty.
    bool failed;
    QString message;
};

// The first failing check's message, cut as a short string; empty when all pass.
QString firstFailure(std::initializer_list<Check> checks)
{
    // The order of the list decides which of several faults is told. A check whose message is
    // empty would pass for success, so each needs a text.
    for (const Check &c : checks)
        if (c.failed)
            return c.message.left(255);
    return QString();
}

QString recordFailure(int code)
{
    // Knows the records of the catalogues, lexicons and parts billing. The vehicle, VISTA and
    // REACT SR records and the code 0 fall to the default and pass.
    Buffers &b = module().buffers;
    switch (code) {
    case 257:
        return firstFailure({
            {b.fluid.fFCJNumber.Length() != 8, "FCJFluidRecord.fFCJNumber length <> 8 : " + b.fluid.fFCJNumber.Text()},
            {b.fluid.fFluidTypeCode.Length() != 2,
             "FCJFluidRecord.fFluidTypeCode length <> 2 : " + b.fluid.fFluidTypeCode.Text()},
            {b.fluid.fQuantity <= 0, "FCJFluidRecord.fQuantity non positive number on FCJ " + b.fluid.fFCJNumber.Text()},
        });
    case 513:
        return firstFailure({{b.f1.fGroupLexiconCode.Length() != 5,
                              "FCJMasterF1Record.fGroupLexiconCode length <> 5 : " + b.f1.fGroupLexiconCode.Text()}});
    case 514:
        return firstFailure({{b.f2.fSectionLexiconCode.Length() != 5,
                              "FCJMasterF2Record.fSectionLexiconCode length <> 5 :" + b.f2.fSectionLexiconCode.Text()}});
    case 515:
        return firstFailure({
            {b.f3.fJobCode.Length() != 3, "FCJMasterF3Record.fJobCode length <> 3:" + b.f3.fJobCode.Text()},
            {b.f3.fJobLexiconCode.Length() != 5,
             "FCJMasterF3Record.fJobLexiconCode length <> 5:" + b.f3.fJobLexiconCode.Text()},
        });
    case 516:
        return firstFailure({
            {b.f4.fJobCode.Length() != 3, "FCJMasterF4Record.fJobCode length <> 3:" + b.f4.fJobCode.Text()},
            {b.f4.fFCJCode.Length() != 3, "FCJMasterF4Record.fFCJCode length <> 3:" + b.f4.fFCJCode.Text()},
            {b.f4.fFCJQualifierCode.Length() != 2,
             "FCJMasterF4Record.fFCJCode length <> 2:" + b.f4.fFCJQualifierCode.Text()},
            {b.f4.fFCJQualifierLexiconCode.Length() != 5,
             "FCJMasterF4Record.fFCJQualifierLexiconCode length <> 5:" + b.f4.fFCJQualifierLexiconCode.Text()},
        });
    case 517: {
        // An unset fLabourPart is shown as a space, so that no zero character gets into the
        // message. The quantity is demanded for parts only.
        const FCJMasterRecord &r = b.fcjItem;
        return firstFailure({
            {r.fJobCode.Length() != 3, "FCJMasterRecord.fJobCode length <> 3:" + r.fJobCode.Text()},
            {r.fFCJCode.Length() != 3, "FCJMasterRecord.fFCJCode length <> 3:" + r.fFCJCode.Text()},
            {r.fLabourPart != 'L' && r.fLabourPart != 'P',
             "FCJMasterRecord.fLabourPart invalid code: " + QString(QLatin1Char(r.fLabourPart ? r.fLabourPart : ' '))},
            {r.fLabourPart == 'P' && r.fQuantity.Length() == 0,
             "FCJMasterRecord.fQuantity length is 0 on FCJ " + r.fFCJCode.Text()},
        });
    }
    case 769:
        return firstFailure({{b.l1.fGroupLexiconCode.Length() != 5,
                              "LabourL1Record.fGroupLexiconCode length <> 5:" + b.l1.fGroupLexiconCode.Text()}});
    case 770:
        return firstFailure({{b.l2.fSectionLexiconCode.Length() != 5,
                              "LabourL2Record.fSectionLexiconCode length <> 5:" + b.l2.fSectionLexiconCode.Text()}});
    case 771:
        return firstFailure({
            {b.l3.fOperationGroupCode.Length() != 3,
             "LabourL3Record.fOperationGroupCode length <> 3:" + b.l3.fOperationGroupCode.Text()},
            {b.l3.fOperationGroupLexiconCode.Length() != 5,
             "LabourL3Record.fOperationGroupLexiconCode length <> 5:" + b.l3.fOperationGroupLexiconCode.Text()},
        });
    case 772:
        return firstFailure({
            {b.l4.fOperationGroupCode.Length() != 3,
             "LabourL4Record.fOperationGroupCode length <> 3:" + b.l4.fOperationGroupCode.Text()},
            {b.l4.fOperationCode.Length() != 3, "LabourL4Record.fOperationCode length <> 3 :" + b.l4.fOperationCode.Text()},
            {b.l4.fOperationLexiconCode.Length() != 5,
             "LabourL4Record.fOperationLexiconCode length <> 5:" + b.l4.fOperationLexiconCode.Text()},
        });
    case 773: {
        // The qualifier text comes in a second IMD that may be missing, so its code may be empty,
        // while the short description's may not.
        const LabourL5Record &r = b.l5;
        return firstFailure({
            {r.fOperationGroupCode.Length() != 3,
             "LabourL5Record.fOperationGroupCode length <> 3:" + r.fOperationGroupCode.Text()},
            {r.fOperationCode.Length() != 3, "LabourL5Record.fOperationCode length <> 3:" + r.fOperationCode.Text()},
            {r.fConditionCode.Length() != 3, "LabourL5Record.fConditionCode length <> 3:" + r.fConditionCode.Text()},
            {r.fOldLON6.Length() != 6, "LabourL5Record.fOldLON6 length <> 6:" + r.fOldLON6.Text()},
            {r.fConditionShortDescriptionLexiconCode.Length() != 5,
             "LabourL5Record.fConditionShortDescriptionLexiconCode length <> 5:" +
                 r.fConditionShortDescriptionLexiconCode.Text()},
            {r.fQualifierTextLexiconCode.Length() != 0 && r.fQualifierTextLexiconCode.Length() != 5,
             "LabourL5Record.fQualifierTextLexiconCode length <> 5:" + r.fQualifierTextLexiconCode.Text()},
        });
    }
    case 774: {
        // Not const, for this check also edits the record: a caller that skips it may find a "#"
        // left in the second derivative code.
        LabourMasterRecord &r = b.labour;
        const QString failure = firstFailure({
            {r.fOperationGroupCode.Length() != 3,
             "LabourMasterRecord.fOperationGroupCode length <> 3:" + r.fOperationGroupCode.Text()},
            {r.fOperationCode.Length() != 3, "LabourMasterRecord.fOperationCode length <> 3:" + r.fOperationCode.Text()},
            {r.fConditionCode.Length() != 3, "LabourMasterRecord.fConditionCode length <> 3:" + r.fConditionCode.Text()},
            {r.fTimeCode.Length() != 3, "LabourMasterRecord.fTimeCode length <> 3:" + r.fTimeCode.Text()},
            {r.fOldLON6.Length() != 6, "LabourMasterRecord.fOldLON6 length <> 6:" + r.fOldLON6.Text()},
            {r.fModelCode.Length() != 2, "LabourMasterRecord.fModelCode length <> 2:" + r.fModelCode.Text()},
            {r.fDerivativeCode3.Length() != 3,
             "LabourMasterRecord.fDerivativeCode3 length <> 3:" + r.fDerivativeCode3.Text()},
        });
        if (!failure.isEmpty())
            return failure;
        // A "#" stands for no second derivative code.
        if (r.fDerivativeCode2.Text().trimmed() == QLatin1String("#"))
            r.fDerivativeCode2.Set(QString());
        // Names the item in the message. It is built after the first list has passed, so it has 14
        // characters: one each for group and section and three for each of the four codes.
        const QString key = QString(QLatin1Char(r.fGroupCode)) + QLatin1Char(r.fSectionCode) +
                            r.fOperationGroupCode.Text() + r.fOperationCode.Text() + r.fConditionCode.Text() +
                            r.fTimeCode.Text();
        // A second list is needed because the derivative code can be judged only once the "#" has
        // been replaced.
        return firstFailure({
            {!r.fDerivativeCode2.Text().trimmed().isEmpty() && r.fDerivativeCode2.Length() != 2,
             "LabourMasterRecord.fDerivativeCode2 length <> 2:" + r.fDerivativeCode2.Text()},
            {r.fQuantity < 0, "LabourMasterRecord.fQuantity not positive number :" + key + " Lon6:" +
                                  r.fOldLON6.Text() + "|"},
        });
    }
    case 1025: {
        const TPartsRecord &r = b.parts;
        const QString type = charText(r.fReplacementType);
        bool minimumOk = false;
        // A minimum quantity that is missing, unreadable or 0 fails the record. The separate flag
        // is there because toInt also gives 0 for a text it cannot read.
        const int minimum = r.fMinimumOrderQuantity.Text().trimmed().toInt(&minimumOk);
        return firstFailure({
            {r.fFinishCode.Length() != 7, "PartsRecord.fFinishCode length <> 7:" + r.fFinishCode.Text()},
            {r.fModelNumber.Length() != 3, "PartsRecord.fModelNumber length <> 3:" + r.fModelNumber.Text()},
            {r.fOriginCode.Length() != 2, "PartsRecord.fOriginCode length <> 2:" + r.fOriginCode.Text()},
            {r.fMLICode.Length() != 0 && r.fMLICode.Length() != 3, "PartsRecord.fMLICode length <> 3:" + r.fMLICode.Text()},
            {!type.isEmpty() && !type.at(0).isDigit(), "Invalid PartsRecord.fReplacementType kód: " + type},
            {r.fReplacementFinish.Length() != 0 && r.fReplacementFinish.Length() != 7,
             "PartsRecord.fReplacementFinish length <> 7:" + r.fReplacementFinish.Text()},
            {type.isEmpty() && r.fReplacementFinish.Length() != 0,
             "Missing PartsRecord.fReplacementType, but PartsRecord.fReplacementFinish not empty on " +
                 r.fFinishCode.Text()},
            {r.fPartDescCode.Length() != 0 && r.fPartDescCode.Length() != 5,
             "PartsRecord.fPartDescCode length <> 5:" + r.fPartDescCode.Text()},
            {r.fMeasurement.Length() != 0 && r.fMeasurement.Length() != 2,
             "PartsRecord.fMeasurement length <> 2:" + r.fMeasurement.Text()},
            {!minimumOk || minimum == 0, "Error PartsRecord.fMinimumOrderQuantity:" + r.fMinimumOrderQuantity.Text()},
            {r.fVAT1.Length() == 0, "PartsRecord.fVAT1 missing on " + r.fFinishCode.Text()},
            {r.fCurrentPrice < 0, "Error in PartsRecord.fCurrentPrice on " + r.fFinishCode.Text() + " PRICE : " +
                                      QString::number(r.fCurrentPrice)},
            {badDate(r.fFuturePriceDate.Text()), "Error in PartsRecord.fFuturePriceDate : " + r.fFuturePriceDate.Text()},
            {r.fFuturePriceDate.Length() != 0 && r.fFuturePrice == -1,
             QStringLiteral("Error, PartsRecord.fFuturePrice invalid (empty) !")},
            {r.fFutureDiscountCode.size() > 2, QStringLiteral("PartsRecord.fFutureDiscountCode invalid length")},
        });
    }
    case 1537:
        return firstFailure({
            {b.lexicon.fTableName.Length() == 0, QStringLiteral("LexiconRecord.fTableName missing")},
            {b.lexicon.fCode.Length() == 0, QStringLiteral("LexiconRecord.fCode missing")},
        });
    case 2817: {
        const PartsBillingRecord &r = b.billing;
        // The type may be empty, but if set it must be a digit. A replacement finish without a
        // type is refused, as the reader would not know how the part is replaced.
        const QString type = charText(r.fReplacementType);
        return firstFailure({
            {r.fFinishCode.Length() != 7, "PartsRecord.fFinishCode length <> 7:" + r.fFinishCode.Text()},
            {!type.isEmpty() && !type.at(0).isDigit(), "Invalid PartsRecord.fReplacementType kód: " + type},
            {r.fReplacementFinish.Length() != 0 && r.fReplacementFinish.Length() != 7,
             "PartsRecord.fReplacementFinish length <> 7:" + r.fReplacementFinish.Text()},
            {type.isEmpty() && r.fReplacementFinish.Length() != 0,
             QStringLiteral("Missing PartsRecord.fReplacementType, but PartsRecord.fReplacementFinish not empty")},
            {badDate(r.fInvoiceDate.Text()), "Error in PartsBillingRecord.fInvoiceDate : " + r.fInvoiceDate.Text()},
        });
    }
    case 775:
        return firstFailure({{b.time.fFluid_type_code.Length() != 2,
                              "LabourTimeRecord.fFluid_type_code length <> 2:" + b.time.fFluid_type_code.Text()}});
    default:
        return QString();
    }
}

QString currentBufferText()
{
    // A check knows only the record's code, so the text comes from the first open reader in the
    // order of message codes. This fits as long as one message is open at a time.
    for (auto &[code, reader] : module().readers)
        if (reader && module().states[code].reader == reader.get())
            return reader->BufferText();
    return QString();
}

// Enters the interchange of a file into the table; its message code, or -1.
int enterInterchange(const QString &path, QString name, const QString &date, const QString &reference, bool single)
{
    Module &m = module();
    // The UNB writes the name with a final "1" that the table lacks: "LABMAST1" becomes "LABMAST".
    // EdiOpenMessage adds it again when it looks for the interchange.
    if (name.endsWith(u'1'))
        name.chop(1);
    const TableEntry *entry = entryByName(name);
    if (!entry)
        return -1;
    TEDIRecord &state = stateOf(entry->code);
    if (!state.messageName.isEmpty()) {
        // Removes the name this state had before, so that it is not listed twice. The commas on
        // both sides make only whole names match. With ",FCJMAST,LABMAST" and FCJMAST, the match
        // is at 0, the rest from index 8 is ",LABMAST,", and without its last comma ",LABMAST"
        // remains.
        const QString listed = m.registeredNames + u',';
        const QString earlier = u',' + state.messageName + u',';
        if (const qsizetype at = listed.indexOf(earlier); at >= 0)
            m.registeredNames = listed.left(at) + listed.mid(at + earlier.size() - 1).chopped(1);
        // Messages of one code share a state, and the queue can serve only one name. After
        // FCJLEXHU an FCJLEXEN, also 1536, therefore starts with an empty queue.
        if (state.messageName != name)
            state.pendingFiles.clear();
    }
    // Each path is queued twice because each EdiOpenMessage uses one up, so a file can be gone
    // through in two passes, such as a checking and an importing one. Two files a and b give
    // "a?a?b?b?".
    const QString twice = path + u'?' + path + u'?';
    state.pendingFiles = single ? twice : state.pendingFiles + twice;
    state.messageName = name;
    state.messageDate = date;
    state.reference = reference;
    // The pointer is cleared before the map destroys the source it points to. Registering a file
    // thus closes a message of the same code that was still open.
    state.reader = nullptr;
    m.readers.erase(entry->code);
    m.registeredNames += u',' + name;
    return entry->code;
}

void dropLeadingComma()
{
    // enterInterchange puts a comma before each name and searches with it, so the first comma is
    // removed only when a scan is over.
    QString &names = module().registeredNames;
    if (names.startsWith(u','))
        names.remove(0, 1);
}

} // namespace

// Gives -1 for a file without a leading UNA, without a UNB or with a message not in the table. An
// interchange that is cut short or lacks its routing name raises instead. Only the first
// interchange of the file is entered; with single the file replaces the queue, otherwise it is
// added to it.
int EdiRegisterFile(const QString &path, bool single)
{
    if (!startsWithUna(path))
        return -1;
    std::unique_ptr<TEdiSegmentSource> source = OpenEdiSource(path);
    TEdiSegment unb;
    if (!source->NextInterchange(unb))
        return -1;
    const QString name = unb.Component(3, 2);
    // The date and the reference come from the segments after the UNB: the third and the
    // sixth; a reference that cannot be read stays empty.
    std::vector<TEdiSegment> after;
    TEdiSegment segment;
    // Six segments are enough for both values. They are collected in one pass, since the source
    // cannot go back.
    while (after.size() < 6 && source->NextSegment(segment))
        after.push_back(segment);
    if (after.size() < 3)
        throw EEdifactError(QStringLiteral("The interchange ends before its message date"));
    const QString date = after[2].Component(1, 1).left(8);
    QString reference;
    // The first two characters are skipped and up to seven taken: "AB1234567" gives "1234567".
    if (after.size() >= 6)
        reference = after[5].ComponentOrEmpty(1, 1).mid(2, 7);
    return enterInterchange(path, name, date, reference, single);
}

bool EdiFileReadable(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Opening the file is the real test, as it also fails for a file that exists but may not be
    // read. The QFile closes it on return.
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

bool EdiScanDirectory(const QString &folder, QStringList *list, int messageCode)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists()) {
        // Set before raising, so that an outer loop watching the flag stops too.
        // EdiScanDirectoryAll raises without touching it.
        AbortRequested = true;
        throw Exception(QStringLiteral("A megadott alkönyvtár nem létezik: ") + folder);
    }
    // Clears the results of the last scan only. The queues in the states stay, and the files found
    // now are added to them.
    module().registeredNames.clear();
    module().scanFaults.clear();
    // Hidden and system files count as well. The order by name also fixes the order in which the
    // files of a message are queued and later opened.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        const QString path = info.filePath();
        if (!EdiFileReadable(path))
            continue;
        // One file that cannot be catalogued is told by its own fault; the others are
        // still scanned.
        int code = -1;
        QString failure;
        try {
            code = EdiRegisterFile(path, false);
        } catch (const Exception &e) {
            failure = e.Message();
        }
        if (code < 0) {
            // The reader's own diagnosis is preferred to the caught text. If neither has anything
            // to say the file is passed over silently, as one that merely is no interchange of
            // ours.
            const QString problem = EdifactInterchangeProblem(path);
            if (!problem.isEmpty() || !failure.isEmpty())
                module().scanFaults.append({path, problem.isEmpty() ? failure : problem});
        }
        if (code == messageCode && list)
            list->append(path);
        // Keeps the application responding during a long scan. An abort requested meanwhile is
        // told by the return value.
        QCoreApplication::processEvents();
    }
    dropLeadingComma();
    return !AbortRequested;
}

void EdiScanDirectoryAll(const QString &folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        throw Exception(QStringLiteral("A megadott alkönyvtár nem létezik: ") + folder);
    // Unlike EdiScanDirectory this has no try block, so the first file that raises ends the scan,
    // and the names entered until then keep their leading comma.
    module().registeredNames.clear();
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (EdiFileReadable(info.filePath()))
            EdiRegisterFile(info.filePath(), false);
    dropLeadingComma();
}

bool EdiScanFile(const QString &path)
{
    if (!EdiFileReadable(path)) {
        AbortRequested = true;
        throw Exception(QStringLiteral("A megadott file nem létezik: ") + path);
    }
    module().registeredNames.clear();
    // Passes single, so the message's queue holds just this file afterwards. The result of the
    // registration is not returned; a caller sees an unknown message by the empty list of names.
    EdiRegisterFile(path, true);
    dropLeadingComma();
    return !AbortRequested;
}

QString EdiRegisteredNames()
{
    // Separated by commas; after a finished scan without one in front. A message entered again
    // moves to the end.
    return module().registeredNames;
}

QList<std::pair<QString, QString>> EdiScanFaults()
{
    return module().scanFaults;
}

QDate EdiTextToDate(const QString &text)
{
    // Reads the first eight characters as year, month and day: "20240229" gives 29 February 2024,
    // and what follows is ignored. A short text leaves a part empty, which fails to convert, and
    // numbers that form no real day, as in "20230230", give an invalid date.
    bool y = false, mo = false, d = false;
    const int year = text.mid(0, 4).toInt(&y), month = text.mid(4, 2).toInt(&mo), day = text.mid(6, 2).toInt(&d);
    if (!y || !mo || !d)
        return QDate();
    return QDate(year, month, day);
}

QDate EdiFileDate(const QString &path)
{
    if (!startsWithUna(path))
        return QDate();
    // A file that cannot be read as an interchange simply has no date, so no Exception leaves this
    // function.
    try {
        std::unique_ptr<TEdiSegmentSource> source = OpenEdiSource(path);
        TEdiSegment unb;
        if (!source->NextInterchange(unb))
            return QDate();
        return EdiTextToDate(messageDate(*source));
    } catch (const Exception &) {
        return QDate();
    }
}

void EdiCollectNewerDates(const QString &path, const QString &since, QStringList &list)
{
    if (!startsWithUna(path))
        return;
    std::unique_ptr<TEdiSegmentSource> source = OpenEdiSource(path);
    TEdiSegment unb;
    // Goes through every interchange of the file, not just the first, and does not look at its
    // message name. An abort ends it between two interchanges with the list as far as it got.
    while (!AbortRequested && source->NextInterchange(unb)) {
        const QString date = messageDate(*source);
        // Comparing texts is enough because year, month and day stand in that order: "20240131" is
        // greater than "20231231". An empty since accepts every date that is not empty.
        if (date > since)
            list.append(date);
        QCoreApplication::processEvents();
    }
}

void EdiMessageNewerDates(int messageCode, const QString &since, QStringList &list)
{
    TEDIRecord *state = EdiFindState(messageCode);
    if (!state)
        return;
    // The queue names each file twice, and without this list its dates would be collected twice.
    // The queue itself is left as it is.
    QStringList seen;
    for (const QString &path : state->pendingFiles.split(u'?', Qt::SkipEmptyParts))
        if (!seen.contains(path)) {
            seen << path;
            EdiCollectNewerDates(path, since, list);
        }
}

// Returns false, with messageCode -1, when the name is unknown or nothing is queued. When the file
// opens but lacks the interchange the result is true and messageCode is -1, so a caller has to
// look at both.
bool EdiOpenMessage(const QString &name, int &messageCode, int mode)
{
    messageCode = -1;
    const TableEntry *entry = entryByName(name);
    if (!entry)
        return false;
    messageCode = entry->code;
    TEDIRecord &state = stateOf(entry->code);
    if (state.pendingFiles.isEmpty()) {
        messageCode = -1;
        return false;
    }
    // Takes the first path: "a?a?" opens a and leaves "a?". The queue is shortened before the file
    // is opened, so a file that raises is not tried again by the next call.
    const qsizetype mark = state.pendingFiles.indexOf(u'?');
    const QString path = mark < 0 ? state.pendingFiles : state.pendingFiles.left(mark);
    state.pendingFiles = mark < 0 ? QString() : state.pendingFiles.mid(mark + 1);
    std::unique_ptr<TEdiSegmentSource> reader = OpenEdiSource(path);
    if (!reader->FindMessage(state.messageName + u'1')) {
        module().lastError = QStringLiteral("Interchange missing");
        messageCode = -1;
    }
    // The plain pointer is taken before the move, after which reader is empty. The assignment to
    // the map destroys a source still open under this code.
    state.reader = reader.get();
    module().readers[entry->code] = std::move(reader);
    // The fields of a fresh read. The record buffers are not cleared here, so a caller that needs
    // them empty calls EdiClearRecord.
    state.first = true;
    state.ended = false;
    state.progress = 0;
    // Only mode 1 sets the flag, which keeps the REACT SR line handlers from being called.
    state.mode = mode == 1;
    return true;
}

int EdiReadRecord(int messageCode)
{
    // Tested before stateOf, which would create a state. An unknown code gives 0 and not an error,
    // and EdiMessageEnded calls it ended, so a reading loop still stops.
    if (!isMessageCode(messageCode))
        return 0;
    TEDIRecord &state = stateOf(messageCode);
    if (!state.reader)
        return fail(QStringLiteral("Message not open"));
    TEdiSegment segment;
    if (!state.reader->NextSegment(segment)) {
        // A file that ends before its message's end ends the message.
        state.ended = true;
        return 0;
    }
    // Stored before the dispatch, so that the text is there for EdiLastSegment even when the
    // reading function raises.
    module().lastSegment = Cp1250ToUnicode(segment.text);
    // Each call handles one segment, so a caller repeats it until EdiMessageEnded, acting on codes
    // above 0 and reporting -1. Each message code of the table needs a case here.
    switch (messageCode) {
    case 256: return readFluid(state, segment);
    case 512: return readFcjMaster(state, segment);
    case 768: return readLabour(state, segment);
    case 1024:
    case 1280: return readParts(state, segment);
    case 1536:
    case 1792:
    case 2048:
    case 2304:
    case 2560:
    case 4096: return readLexicon(state, segment);
    case 2816: return readPartsBilling(state, segment);
    case 3072: return readVehicleBilling(state, segment);
    case 3328: return readVista(state, segment);
    case 3584: return readReactSr(state, segment);
    default: return 0;
    }
}

int EdiCheckRecord(int recordCode)
{
    // Gives back the code it was asked about when the record passes, which lets a caller use it in
    // place of the read's result. On failure the text around the reader's position is added to
    // help find the spot in the file.
    const QString failure = recordFailure(recordCode);
    if (failure.isEmpty())
        return recordCode;
    module().lastError = failure + QStringLiteral("|Buffer : ") + currentBufferText() + u'|';
    return -1;
}

int EdiReadCheckedRecord(int messageCode)
{
    // A failed read keeps its own message, because the check is skipped for -1. The 0 of an
    // unfinished record goes through the check, which knows no such code and returns it unchanged.
    const int result = EdiReadRecord(messageCode);
    return result >= 0 ? EdiCheckRecord(result) : result;
}

namespace detail {

const void *EdiRecordBuffer(int recordCode, const std::type_info &type)
{
    // The buffer is tested before the type, since both are null for an unknown code. The pointer
    // leads to the translator's own buffer, so its contents change with the following reads and
    // are reset by EdiClearRecord.
    const RecordPlace p = recordPlace(recordCode);
    if (!p.buffer || *p.type != type) {
        fail(QStringLiteral("Unknown record type"));
        return nullptr;
    }
    return p.buffer;
}

} // namespace detail

int EdiClearRecord(int recordCode)
{
    // Asks for the place first, so that an unknown code is reported instead of being ignored by
    // clearBuffer.
    if (!recordPlace(recordCode).buffer)
        return fail(QStringLiteral("Unknown record type"));
    clearBuffer(recordCode);
    return 0;
}

bool EdiMessageEnded(int messageCode)
{
    // An unknown code counts as ended, which keeps a loop waiting for the end from running
    // forever.
    const TEDIRecord *state = EdiFindState(messageCode);
    return !state || state->ended;
}

qint64 EdiPosition(int messageCode)
{
    const TEDIRecord *state = EdiFindState(messageCode);
    // -1 tells that no file is open, as 0 is a real position.
    return state && state->reader ? state->reader->Position() : -1;
}

void EdiCloseMessage(int messageCode)
{
    TEDIRecord *state = EdiFindState(messageCode);
    if (!state)
        return;
    // Cleared ahead of the source's destruction, so nothing can reach it through the state. The
    // queue stays, and the next EdiOpenMessage goes on with the path after this one.
    state->reader = nullptr;
    module().readers.erase(messageCode);
}

TEDIRecord *EdiFindState(int messageCode)
{
    if (!isMessageCode(messageCode))
        return nullptr;
    // For a code of the table this never gives null: the state is created when it does not exist
    // yet. The pointer stays good until EdiResetTranslator.
    return &stateOf(messageCode);
}

QString EdiLastError()
{
    return module().lastError;
}

QString EdiLastSegment()
{
    return module().lastSegment;
}

QString EdiReplaceQuotes(const QString &text)
{
    QString out = text;
    // Both kinds of quote become a backquote, so a text can be put between either kind without
    // ending it early: 5'3" becomes 5`3`.
    out.replace(u'\'', u'`');
    out.replace(u'"', u'`');
    return out;
}

void EdiLogLine(const QString &path, const QString &files, const QString &name, const QString &errorText,
                const QString &segmentText, qint64 position, const std::function<void(const QString &)> &control)
{
    // The same five columns go to the file, with the time in front, and to the control function
    // without it.
    const QStringList parts{files, name, errorText, segmentText, QString::number(position)};
    EdiAppendLine(path, ClockNow().toString(QStringLiteral("yyyy.dd.MM  hh:mm:ss")) + u'\t' + parts.join(u'\t'));
    if (control)
        control(parts.join(u'\t'));
}

void EdiLogRecordError(const QString &path, const TEDIRecord &state, int messageCode,
                       const std::function<void(const QString &)> &control)
{
    // The error and segment texts are those of the translator as a whole, so this must be called
    // before another message is read.
    EdiLogLine(path, state.pendingFiles, state.messageName, EdiLastError(), EdiLastSegment(), EdiPosition(messageCode),
               control);
}

void EdiSetVehicleBillingFreeTextHandler(std::function<void(TVehicleBilling_FreeTextLine_Record &)> handler)
{
    // Called from within EdiReadRecord, so the handler must not read on from the same message. An
    // empty function switches the delivery off, since the flush tests it.
    module().vbTextHandler = std::move(handler);
}

void EdiSetVehicleBillingExtraItemHandler(std::function<void(TVehicleBilling_ExtraItemLine_Record &)> handler)
{
    module().vbExtraHandler = std::move(handler);
}

void EdiSetVehicleBillingInvoiceLineHandler(std::function<void(TVehicleBilling_InvoiceLine_Record &)> handler)
{
    module().vbLineHandler = std::move(handler);
}

void EdiSetVistaSpecHandler(std::function<void(TVistaSpecItem &)> handler)
{
    // An empty function is replaced by one that does nothing, which is also what the module starts
    // with.
    module().vistaHandler = handler ? std::move(handler) : [](TVistaSpecItem &) {};
}

void EdiSetReactSrVehicleDataHandler(std::function<void(TREACTSR_VehicleData_Record &)> handler)
{
    // The REACT SR handlers may all be empty. They are called by reactFlush once a line is closed,
    // with a record that is discarded after the call, so whatever is needed later has to be
    // copied.
    module().rsHandlers.vehicle = std::move(handler);
}

void EdiSetReactSrLabourLineHandler(std::function<void(TREACTSR_LabourLine_Record &)> handler)
{
    module().rsHandlers.labour = std::move(handler);
}

void EdiSetReactSrPartsLineHandler(std::function<void(TREACTSR_PartsLine_Record &)> handler)
{
    module().rsHandlers.parts = std::move(handler);
}

void EdiSetReactSrOtherLineHandler(std::function<void(TREACTSR_OtherLine_Record &)> handler)
{
    module().rsHandlers.other = std::move(handler);
}

void EdiSetReactSrWorkshopCommentsHandler(std::function<void(TREACTSR_WorkshopCommentsLine_Record &)> handler)
{
    module().rsHandlers.comments = std::move(handler);
}

void EdiSetReactSrVehicleSalesHandler(std::function<void(TREACTSR_VehicleSalesLine_Record &)> handler)
{
    module().rsHandlers.sales = std::move(handler);
}

void EdiSetReactSrTradeInHandler(std::function<void(TREACTSR_VehicleTradeInLine_Record &)> handler)
{
    module().rsHandlers.tradeIn = std::move(handler);
}

void EdiSetReactSrFinanceHandler(std::function<void(TREACTSR_VehicleFinanceLine_Record &)> handler)
{
    module().rsHandlers.finance = std::move(handler);
}

void EdiResetTranslator()
{
    Module &m = module();
    // The sources are destroyed before the states that point to them, and nothing uses those
    // pointers in between. Pointers got from EdiFindState are invalid from here on.
    m.readers.clear();
    m.states.clear();
    // Assigning a fresh object resets the records together, so a new buffer needs no line of its
    // own here.
    m.buffers = Buffers();
    m.lastError.clear();
    m.lastSegment.clear();
    m.registeredNames.clear();
    m.scanFaults.clear();
    m.fcjLevel = m.fcjDescription = m.labLevel = m.labDescription = 0;
    m.labFluid = false;
    m.firstTax = m.firstPrice = m.firstDiscount = true;
    m.nextEan.clear();
    m.nextEanPending = false;
    m.vbVehicle = m.vbAllowance = m.vbOption = m.vbSummary = false;
    m.vbText = {};
    m.vbExtra = {};
    m.vbLine = {};
    // The handlers are dropped too, so an importer has to install them again after a reset. An
    // opener installed through EdiSourceOpener is not touched.
    m.vbTextHandler = nullptr;
    m.vbExtraHandler = nullptr;
    m.vbLineHandler = nullptr;
    m.vbPendingHeader.reset();
    m.vistaGroup = 255;
    m.vistaContext = 0;
    m.vistaItem = TVistaSpecItem();
    m.vistaHandler = [](TVistaSpecItem &) {};
    m.rsLine = ReactLine::None;
    m.rsSummary = false;
    m.rsParty = 0;
    m.rsLines = ReactSrLines();
    m.rsHandlers = ReactSrHandlers();
    m.rsPendingHeader.reset();
    // The flag is shared with the rest of the program, and a left-over abort would make the next
    // scan report false.
    AbortRequested = false;
}

} // namespace qiro::exchange
