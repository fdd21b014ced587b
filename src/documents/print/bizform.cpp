/*
 * Fills the rows of a print layout with a document's values, divides them into pages and hands the
 * result to the print dialog. A begin call must come first: it loads the layout and resets the
 * page state. Then add_row, or a group's add and flush, copies a row, fills it, finds room for it
 * and appends it to the row list; do_print comes last. pageUsed, pageRows and pageNumber carry the
 * position on the page from row to row, and a row that does not fit makes breakPage call add_row
 * again for the foot and heads.
 */
#include "documents/print/bizform.h"
#include "base/serviceslots.h"
#include "base/formatsettings.h"
#include "documents/print/printvalues.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "documents/output/printdialog.h"
#include "documents/print/bizformmodul.h"
#include "documents/report/bandreport.h"
#include "documents/report/qrbitmap.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <cmath>
#include <exception>
#include <typeinfo>

namespace {

const QString bfErr = QStringLiteral("*ERR*");

// Gives 0 when there is no data module or session, so a form can be laid out without a server
// connection.
int bfSysInt(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetAppSession() ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
}

// A line that stands rather than lies: its width is less than its height.
bool bfVerticalLine(const Tlabelproperty &item)
{
    return item.kind == QLatin1Char('L') && item.width < item.height;
}

// Moves down by d the later items that lay below item k in the layout and that it now overlaps.
// The printTop and printHeight values hold the layout geometry, while top and height hold the
// current one. Example: an item at 10 with height 5 grows to 12, so d is 7; a later item at 16 is
// now overlapped and goes to 23. Each moved item pushes the ones below it in turn, and the moved
// list keeps an item reached by two paths from shifting twice.
void bfPush(TSorProperty &row, int k, int d, bool nested, QList<bool> &moved)
{
    for (int m = k + 1; m < row.items.size(); ++m) {
        if (moved.at(m))
            continue;
        const Tlabelproperty &grown = row.items.at(k);
        Tlabelproperty &other = row.items[m];
        if (bfVerticalLine(grown) || grown.top + grown.height <= other.top ||
            grown.printTop + grown.printHeight > other.printTop)
            continue;
        // An item pushed by another pushed item leaves alone what starts to the right of it; the
        // item that grew itself has no such limit.
        if (nested && grown.left + grown.width < other.left)
            continue;
        other.top += d;
        moved[m] = true;
        bfPush(row, m, d, true, moved);
    }
}

} // namespace

// A placeholder reads #, an optional ! or ?, an optional @alternative@, the field name, an
// optional ~length and ~decimals, and a closing #. With homeDecimals 0, "Total: #SUM~10~d# EUR"
// asks for SUM with length 10 and 0 decimals and puts the answer between the two literals. A text
// without any # comes back empty, which is why sor_be_mezok looks for one before expanding.
QString ExpandLayoutText(const QString &text, const TLayoutFieldValue &value, int homeDecimals)
{
    QString result;
    qsizetype pos = text.indexOf(QLatin1Char('#'));
    qsizetype literalStart = 0;
    bool first = true;
    while (pos >= 0) {
        const QString literalBefore = text.mid(literalStart, pos - literalStart);
        qsizetype i = pos + 1;
        bool dropWhenEmpty = false;
        if (i < text.size() && (text.at(i) == QLatin1Char('!') || text.at(i) == QLatin1Char('?'))) {
            dropWhenEmpty = text.at(i) == QLatin1Char('!');
            ++i;
        }
        std::optional<QString> alternative;
        if (i < text.size() && text.at(i) == QLatin1Char('@')) {
            // Without a closing @ the rest of the text becomes the alternative and the field name
            // stays empty.
            const qsizetype end = text.indexOf(QLatin1Char('@'), i + 1);
            alternative = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? text.size() : end + 1;
        }
        qsizetype end = i;
        while (end < text.size() && text.at(end) != QLatin1Char('#') && text.at(end) != QLatin1Char('~'))
            ++end;
        const QString field = text.mid(i, end - i);
        int length = 20, decimals = 2;
        if (end < text.size() && text.at(end) == QLatin1Char('~')) {
            qsizetype s = end + 1;
            end = s;
            while (end < text.size() && text.at(end) != QLatin1Char('~') && text.at(end) != QLatin1Char('#'))
                ++end;
            // A length that is missing between two ~ signs or is no number becomes 0, not the
            // default of 20, which holds only when no ~ follows the name.
            length = text.mid(s, end - s).toInt();
            if (end < text.size() && text.at(end) == QLatin1Char('~')) {
                s = end + 1;
                end = s;
                while (end < text.size() && text.at(end) != QLatin1Char('#'))
                    ++end;
                const QString d = text.mid(s, end - s);
                if (d == QLatin1String("d") || d == QLatin1String("c"))
                    decimals = homeDecimals;
                else
                    decimals = d.toInt();
            }
        }
        const QString v = value ? value(field, length, decimals) : QString();
        // Only the literal before the first placeholder is taken here. The later ones are appended
        // together with the value in front of them, so taking them here too would print them
        // twice.
        if (result.isEmpty() && !text.startsWith(QLatin1Char('#')) && !alternative) {
            QString before = first ? literalBefore : QString();
            while (before.endsWith(QLatin1Char('#')))
                before.chop(1);
            result = before;
        }
        const qsizetype close = end < text.size() ? end + 1 : text.size();
        const qsizetype next = text.indexOf(QLatin1Char('#'), close);
        result += v + text.mid(close, next < 0 ? -1 : next - close);
        // One empty or failed value with ! blanks the whole text, literals included: "Tel:
        // #!PHONE#" prints nothing without a phone number. This test precedes the alternative, so
        // ! wins when a placeholder has both.
        if ((v == bfErr || v.isEmpty()) && dropWhenEmpty)
            return QString();
        if (v == bfErr && alternative)
            return *alternative;
        first = false;
        literalStart = next < 0 ? text.size() : next;
        pos = next;
    }
    return result;
}

QString PlainAmountText(const QString &amount, const QString &thousandSeparator)
{
    // The separator has to go before the comma is turned into a point. With "." as separator,
    // "1.234,50" becomes "1234,50" and then "1234.50"; in the other order both signs would be
    // points and both would be removed.
    QString plain = amount;
    if (!thousandSeparator.isEmpty())
        plain.remove(thousandSeparator);
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    return plain;
}

// The layout text selects the payload: three fixed words build payment texts from the document's
// fields, a placeholder is expanded, and other text is encoded as it stands. Callbacks that are
// not set are not called: fields then read as empty, and the SK_QR_PAYMENT payload is empty
// without its encoder.
QString MakeQrPayload(const QString &text, const TQrPayloadInputs &in)
{
    const auto field = [&](const char *name) { return in.field ? in.field(QString::fromLatin1(name)) : QString(); };
    const auto iban = [&] {
        QString v = field("IBAN_NUMBER");
        v.remove(QLatin1Char(' '));
        return v;
    };
    const auto amount = [&] { return PlainAmountText(field("FIZETENDO_BRUTTO"), in.thousandSeparator); };
    if (text == QLatin1String("CZ_QR_PAYMENT"))
        return QStringLiteral("SPD*1.0*ACC:") + iban() + QStringLiteral("*AM:") + amount() + QStringLiteral("*CC:") +
               in.currencyIso + QStringLiteral("*MSG:QR platba*X-VS:") + field("VARIABLE_SYMBOL");
    if (text == QLatin1String("SK_QR_PAYMENT")) {
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("amount"), amount());
        JsonPut(request, QStringLiteral("currency"), in.currencyIso);
        JsonPut(request, QStringLiteral("payment_date"), QString());
        JsonPut(request, QStringLiteral("variable_symbol"), field("VARIABLE_SYMBOL"));
        JsonPut(request, QStringLiteral("constant_symbol"), QString());
        JsonPut(request, QStringLiteral("specific_symbol"), QString());
        JsonPut(request, QStringLiteral("memo"), QStringLiteral("QR platba"));
        JsonPut(request, QStringLiteral("iban"), iban());
        JsonPut(request, QStringLiteral("swift"), field("SWIFT_CODE"));
        return in.encodeSk ? in.encodeSk(request) : QString();
    }
    if (text == QLatin1String("SK_QR_PAYMENT_TSSG"))
        return QLatin1Char(';') + field("VARIABLE_SYMBOL") + QStringLiteral(";Qiro;;");
    if (IsLayoutPlaceholder(text))
        return in.expand ? in.expand(text) : text;
    return text;
}

// The caller sets the new height of item k first, because the overlap test reads it. The row is
// then stretched to one unit past that item's bottom: an item at 10 with height 12 makes a row of
// 20 into one of 23. This happens even when d is 0.
void PushDownRowItems(TSorProperty &row, int k, int d)
{
    if (k < 0 || k >= row.items.size())
        return;
    if (d > 0) {
        QList<bool> moved(row.items.size(), false);
        bfPush(row, k, d, false, moved);
    }
    const Tlabelproperty &grown = row.items.at(k);
    if (grown.top + grown.height >= row.height)
        row.height = grown.top + grown.height + 1;
}

// --- TBiz_group ---------------------------------------------------------------------

TBiz_group::TBiz_group(Tbiz_form *document) : m_document(document) {}

// The row is filled at once, so it holds the field values of this moment and its height is final,
// but it takes up no page space until flush. A row name the layout does not have is ignored.
void TBiz_group::add(const QString &rowName)
{
    std::optional<TSorProperty> row = m_document->filledRow(rowName);
    if (!row)
        return;
    m_height += row->height;
    m_rows.append(*row);
    ++m_document->pageRows;
}

// Keeps the collected rows together: if they do not fit above the foot as a whole, the page is
// broken before the first of them. Reaching the body height exactly counts as not fitting.
void TBiz_group::flush()
{
    Tbiz_form &d = *m_document;
    const int reserved = d.group ? d.group->Height() : 0;
    if (reserved + d.foot_height() + m_height + d.pageUsed >= Tbiz_form::PageBodyHeight)
        d.breakPage(true, false);
    // These rows bypass placeRow, so their height is added to the page here.
    d.pageUsed += m_height;
    for (const TSorProperty &row : std::as_const(m_rows))
        d.appendRow(row);
    m_rows.clear();
    m_height = 0;
}

// --- Tbiz_form ------------------------------------------------------------------------

Tbiz_form::Tbiz_form(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("biz_form"));
    EnsureBizFormModul();
}

Tbiz_form::~Tbiz_form() = default;

std::function<void(const QString &)> &Tbiz_form::MessageHook()
{
    static std::function<void(const QString &)> hook;
    QIRO_NOTE_SLOT_OR(hook, "the message is shown through the global data module");
    return hook;
}

// The log gets the text in every case where a logger exists. A hook replaces the message of the
// global data module, it does not add to it.
void Tbiz_form::showMessage(const QString &text)
{
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("Tbiz_form"), text);
    if (MessageHook())
        MessageHook()(text);
    else if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

QString Tbiz_form::get_field_value(const QString &field, const QString &, const QString &, int, int)
{
    return QStringLiteral("label ") + field;
}

QImage Tbiz_form::get_picture(const QString &)
{
    return QImage();
}

std::shared_ptr<const QByteArray> Tbiz_form::get_rich_text(const QString &)
{
    return nullptr;
}

// With the module present, the list is the one its report prints from, shared by all forms, so
// starting a layout empties the rows of the print before.
QList<TSorProperty> &Tbiz_form::Rows()
{
    if (Tbiz_form_modul *m = Tbiz_form_modul::Instance())
        return m->RowsToPrint();
    return m_ownRows;
}

// The order matters: has_row and row_height look rows up in the layout member, so it is assigned
// before either is called. A back side the layout lacks is stored as an empty name, which lets
// breakPage test only for emptiness.
void Tbiz_form::begin_layout(const Tbizform &l, const QString &first, const QString &next, const QString &header,
                             const QString &back, const QString &foot, const QString &lastFoot)
{
    Rows().clear();
    layout = l;
    pageNumber = 1;
    pageUsed = 0;
    pageRows = 0;
    group = nullptr;
    lastPageMode = false;
    firstHead = first;
    nextHead = next;
    itemHeader = header;
    backSide = has_row(back) ? back : QString();
    pageFoot = foot;
    lastPageFoot = lastFoot;
    isCitroen = false; // layouts as read carry no name
    customRowColour = bfSysInt("biz_row_custom_color");
    if (Tdata_mod *dm = Tdata_mod::Instance())
        homeDecimals = dm->DefaultCurrencyData().currency_decimal;
    // The foots are filled here to learn their real height, as wrapped text can make them taller
    // than the layout says. Their fields must therefore be answerable when printing begins, and
    // homeDecimals must already be set. A missing foot gives 0, which the page logic reads as
    // having no foot.
    footHeight = row_height(pageFoot);
    lastFootHeight = row_height(lastPageFoot);
}

// Fails only when the form module cannot be created. hasFirstHead may be null; it is answered
// after begin_layout because the lookup needs the new layout.
bool Tbiz_form::begin_print(const QString &format, bool direct, bool isDefault, bool options, bool exportOk,
                            const QString &first, const QString &next, const QString &header, const QString &back,
                            const QString &foot, const QString &lastFoot, int printer, int brandId, int siteId,
                            bool *hasFirstHead, bool passOnFlag)
{
    if (!EnsureBizFormModul())
        return false;
    Tbiz_form_modul *modul = Tbiz_form_modul::Instance();
    const Tbizform &l = modul->GetBizLayout(format.toInt(), brandId, siteId);
    modul->addcontrolstoband(l);
    formatId = format;
    directPrint = direct;
    printerIsDefault = isDefault;
    optionsAllowed = options;
    exportAllowed = exportOk;
    printerIndex = printer;
    passOn = passOnFlag;
    begin_layout(l, first, next, header, back, foot, lastFoot);
    if (hasFirstHead)
        *hasFirstHead = has_row(first);
    return true;
}

bool Tbiz_form::begin_voucher(const QString &format, bool direct, bool isDefault, bool options, bool exportOk,
                              const QString &first, const QString &next, const QString &header, const QString &foot,
                              const QString &lastFoot, int printer, int brandId, int siteId)
{
    return begin_print(format, direct, isDefault, options, exportOk, first, next, header, QString(), foot, lastFoot,
                       printer, brandId, siteId, nullptr, true);
}

// With all row names empty, a page break puts out no foot, back side or head. passOn keeps its
// present value, whereas begin_voucher sets it.
bool Tbiz_form::begin_plain(const QString &format, bool direct, bool isDefault, bool options, bool exportOk,
                            int printer, int brandId, int siteId)
{
    return begin_print(format, direct, isDefault, options, exportOk, QString(), QString(), QString(), QString(),
                       QString(), QString(), printer, brandId, siteId, nullptr, passOn);
}

bool Tbiz_form::has_row(const QString &rowName) const
{
    return !rowName.isEmpty() && layout.Row(rowName) != nullptr;
}

// Works on a copy so that filling never alters the layout, which is used again for the next row of
// the same name. The item positions are saved before anything grows; sor_be_mezok and bfPush
// measure growth against them.
std::optional<TSorProperty> Tbiz_form::clone_row(const QString &rowName) const
{
    const TSorProperty *row = rowName.isEmpty() ? nullptr : layout.Row(rowName);
    if (!row)
        return std::nullopt;
    TSorProperty copy = *row;
    for (Tlabelproperty &item : copy.items) {
        item.printHeight = item.height;
        item.printTop = item.top;
    }
    return copy;
}

// Fills a row without placing it: neither the page position nor the row list changes.
std::optional<TSorProperty> Tbiz_form::filledRow(const QString &name)
{
    std::optional<TSorProperty> row = clone_row(name);
    if (row)
        sor_be_mezok(*row, name);
    return row;
}

int Tbiz_form::row_height(const QString &rowName)
{
    const std::optional<TSorProperty> row = filledRow(rowName);
    return row ? row->height : 0;
}

int Tbiz_form::foot_height() const
{
    return lastPageMode ? lastFootHeight : footHeight;
}

QString Tbiz_form::ExpandText(const QString &text, const QString &rowName)
{
    return ExpandLayoutText(
        text,
        [this, &rowName](const QString &field, int length, int decimals) {
            return get_field_value(field, QStringLiteral("V"), rowName, length, decimals);
        },
        homeDecimals);
}

// Fills the items in their order by kind: C is text, P a picture, Q a QR code and R rich text.
// Only a text that outgrows its frame pushes other items down and can stretch the row, so the
// row's height is final only after this call.
void Tbiz_form::sor_be_mezok(TSorProperty &row, const QString &rowName)
{
    for (int k = 0; k < row.items.size(); ++k) {
        Tlabelproperty &item = row.items[k];
        const char16_t kind = item.kind.unicode();
        if (kind == 'C') {
            if (item.text.contains(QLatin1Char('#')))
                item.text = ExpandText(item.text, rowName);
            int needed = 0;
            if (item.wordWrap) {
                QString wrapped;
                Tbiz_form_modul::WrapLabelText(item.font, item.text, item.width, wrapped, needed);
                item.text = wrapped;
            } else {
                needed = Tbiz_form_modul::TextBlockHeight(item.font, item.text);
            }
            if (needed > item.height) {
                item.height = needed;
                PushDownRowItems(row, k, item.height - item.printHeight);
            }
        } else if (kind == 'P') {
            if (IsLayoutPlaceholder(item.text)) {
                // The first and last characters, the # signs, are cut off to get the name. A null
                // answer leaves the picture the layout already holds.
                const QImage picture = get_picture(item.text.mid(1, item.text.size() - 2));
                if (!picture.isNull())
                    item.picture = picture;
            }
            // Empty pictures and frames are left out, since the ratios below divide by their
            // sizes.
            if (item.picture.width() > 0 && item.picture.height() > 0 && item.width > 0 && item.height > 0) {
                const double pw = item.picture.width(), ph = item.picture.height();
                // Fits the picture into its frame without distortion. A 400 by 100 picture in a
                // 200 by 80 frame is relatively wider (4 against 2.5), so it keeps the width and
                // gets height 50. Of the 30 left over, alignment 2 puts all above it, 1 none and
                // other values half. The shift is worked out before the height is overwritten.
                if (pw / ph >= double(item.width) / item.height) {
                    const int h = int(std::nearbyint(ph * item.width / pw));
                    if (item.vertAlignment == 2)
                        item.top += item.height - h;
                    else if (item.vertAlignment != 1)
                        item.top += int(std::nearbyint((item.height - h) / 2.0));
                    item.height = h;
                } else {
                    // A 100 by 100 picture in the same frame becomes 80 wide. Here vertAlignment
                    // acts sideways and its values differ: 1 moves the picture to the right edge
                    // by 120, 2 centres it by 60, and others leave it at the left.
                    const int w = int(std::nearbyint(pw * item.height / ph));
                    if (item.vertAlignment == 1)
                        item.left += item.width - w;
                    else if (item.vertAlignment == 2)
                        item.left += int(std::nearbyint((item.width - w) / 2.0));
                    item.width = w;
                }
            }
        } else if (kind == 'Q') {
            TQrPayloadInputs in;
            in.field = [this, &rowName](const QString &f) {
                return get_field_value(f, QStringLiteral("V"), rowName, 20, 2);
            };
            in.expand = [this, &rowName](const QString &t) { return ExpandText(t, rowName); };
            in.encodeSk = [](const QVariant &request) {
                Tdata_mod *dm = Tdata_mod::Instance();
                if (!dm || !dm->GetAppSession())
                    return QString();
                return dm->GetAppSession()->Call(QStringLiteral("SKPayBySquare.encode_payment"), {request}).toString();
            };
            if (Tdata_mod *dm = Tdata_mod::Instance())
                in.currencyIso = dm->DefaultCurrencyData().currency_iso_code;
            in.thousandSeparator = TFormatSettings::Current().ThousandSeparator;
            item.text = MakeQrPayload(item.text, in);
            // An empty payload also clears the picture, so no code is printed, for instance when
            // the encoder has no session.
            item.picture = item.text.isEmpty() ? QImage()
                                               : qiro::report::MakeQRBitmap(item.text, item.font.pitch, item.font.size);
        } else if (kind == 'R') {
            if (IsLayoutPlaceholder(item.text))
                item.richText = get_rich_text(item.text.mid(1, item.text.size() - 2));
        }
    }
}

void Tbiz_form::appendRow(const TSorProperty &row)
{
    Rows().append(row);
}

// Ends the page and starts the next: foot, back side, head, then the item header if asked for. The
// foot must come before pageUsed is reset, because placeRow uses the old value to find the bottom
// of the page. A break for a group reserves and prints the ordinary foot even in last page mode.
void Tbiz_form::breakPage(bool forFlush, bool repeatItemHeader)
{
    const int foot = forFlush ? footHeight : foot_height();
    if (foot != 0 && (forFlush || !pageFoot.isEmpty()))
        add_row(pageFoot, foot, false);
    pageUsed = 0;
    pageRows = 0;
    if (!backSide.isEmpty()) {
        add_row(backSide, 0, false);
        pageUsed = 0;
    }
    // The foot has already raised pageNumber, so after page 1 this normally picks the next head.
    // Without a foot, the head itself raises the number in add_row.
    if (pageNumber == 1 && !firstHead.isEmpty())
        add_row(firstHead, 0, false);
    else if (forFlush || !nextHead.isEmpty())
        add_row(nextHead, 0, false);
    // Marking the header as done keeps the add_row call that caused the break from printing it a
    // second time.
    if (repeatItemHeader) {
        add_row(itemHeader, 0, false);
        itemHeaderDone = true;
    }
}

// A height of 0 means a row in the flow of the page; any other value marks a foot of that height,
// which goes to the bottom and closes the page.
void Tbiz_form::placeRow(TSorProperty &row, const QString &name, int height, bool repeatItemHeader)
{
    if (height == 0) {
        const bool isHead = name == backSide || name == firstHead || name == nextHead;
        const int reserved = group ? group->Height() : 0;
        // Attribute 1 asks for a new page before the row. Heads and the back side carry it too,
        // set in add_row, and are exempt, because otherwise the head added by breakPage would
        // start another break.
        const bool needBreak =
            !noPageBreaks && ((row.attribute == 1 && !isHead) ||
                              foot_height() + row.height + pageUsed + reserved >= PageBodyHeight);
        // pageRows is the number of rows already on the page, so the third, fifth and seventh rows
        // are coloured. A custom colour below 1 means grey.
        if (alternateRowColour && pageRows > 1 && pageRows % 2 == 0)
            row.colour = customRowColour >= 1 ? quint32(customRowColour) : 0xC0C0C0u;
        if (needBreak)
            breakPage(false, repeatItemHeader);
        // Measured after a possible break, since breakPage resets pageUsed and the new heads use
        // up some of the page. A row with attribute 2 then sinks to the bottom: with 300 left and
        // a height of 100, its items move down by 200 and the row takes all 300.
        const int left = PageBodyHeight - pageUsed;
        if (row.attribute == 2 && left > row.height) {
            const int d = left - row.height;
            for (Tlabelproperty &item : row.items)
                item.top += d;
            row.height = left;
        }
        pageUsed += row.height;
        ++pageRows;
    } else {
        ++pageNumber;
        // An overrun is only reported; the foot is still appended after the rows before it.
        if (pageUsed + height > PageBodyHeight)
            showMessage(QStringLiteral("lapon túl írás"));
        const int left = PageBodyHeight - pageUsed;
        if (left > height) {
            const int d = left - height;
            for (Tlabelproperty &item : row.items)
                item.top += d;
            row.height = left;
        }
    }
}

// Fills the row before placing it, as the break test needs its final height. placeRow may append a
// foot and heads through nested calls, so this row joins the list only afterwards and lands behind
// them.
void Tbiz_form::add_row(const QString &rowName, int height, bool repeatItemHeader)
{
    if (has_row(rowName)) {
        // The first row that wants the item header brings it along, and the following ones find it
        // done. A row of another kind clears the mark, so the next block of items gets its header
        // again.
        if (repeatItemHeader && !itemHeaderDone) {
            add_row(itemHeader, 0, false);
            itemHeaderDone = true;
        } else if (!repeatItemHeader && rowName != itemHeader) {
            itemHeaderDone = false;
        }
    }
    std::optional<TSorProperty> row = clone_row(rowName);
    // A layout without a next head repeats the first one. The name is therefore read from the row
    // found, so the tests below recognise it as a head.
    if (!row && rowName == nextHead)
        row = clone_row(firstHead);
    if (!row)
        return;
    const QString name = row->name;
    sor_be_mezok(*row, name);
    if (name == backSide || name == firstHead || name == nextHead) {
        row->attribute = 1;
        pageUsed = 0;
        pageRows = 0;
        // Pages are counted by their foot; where no foot is reserved, the head counts them
        // instead.
        if (name != backSide && foot_height() == 0)
            ++pageNumber;
    }
    try {
        placeRow(*row, name, height, repeatItemHeader);
    } catch (const std::exception &) {
        // A row that cannot be placed is reported and left out, and the print goes on. Errors
        // while filling the row arise before this block and reach the caller.
        showMessage(QStringLiteral("Error in \"lista_sor\""));
        return;
    }
    appendRow(*row);
}

bool Tbiz_form::do_print(int copies, const QString &title, const QString &emailAddress)
{
    Tbiz_form_modul *modul = Tbiz_form_modul::Instance();
    if (!modul)
        return false;
    modul->NoPageBreaks = noPageBreaks;
    // The last foot or head has left the number one past the final page.
    if (pageNumber > 1)
        --pageNumber;
    const int dialogCopies = PrintSysFlag("print_one_copy_in_batch") ? copies : 1;
    // A document with a back side goes on both sides of the sheet; the report is shared,
    // so its setting is put back for the next document.
    qiro::report::TZBandReport &report = modul->QuickRep1();
    const bool duplexBefore = report.Duplex;
    if (!backSide.isEmpty())
        report.Duplex = true;
    const auto restoreDuplex = qScopeGuard([&report, duplexBefore] { report.Duplex = duplexBefore; });
    // The counts start at nothing: a dialog that cannot open (no printer) or fails
    // leaves them so, and nothing reads as printed.
    int printCount = 0, previewCount = 0, exportCount = 0;
    QObject *owner = parent();
    if (!owner)
        owner = QApplication::activeWindow();
    try {
        modul->QuickRep1().Invalidate();
        // The report is the module's, shared by every print of the session: this print is
        // named by its own title (the dialog names an untitled one), never by an earlier one.
        modul->QuickRep1().Title = title;
        ShowChoosePrinter(owner, printerIndex, directPrint, printerIsDefault, optionsAllowed, printCount,
                          previewCount, exportCount, &modul->QuickRep1(), exportAllowed ? 7 : 0, passOn,
                          dialogCopies, title, emailAddress);
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Error while printing...\n\r") +
                    QStringLiteral("Error %1 With message %2")
                        .arg(QString::fromLatin1(typeid(e).name()), QString::fromUtf8(e.what())));
    }
    // A copy on paper and the document written to a file or mailed from the window are one
    // outcome: the document went out ("PDF" and "Export" write the same file).
    bool printed = printCount != 0 || exportCount != 0;
    // A direct print that was only previewed does not tell whether paper came out, so the user
    // decides. Without the global data module the answer stays no.
    if (!printed && directPrint && previewCount > 0 && TZGlobalData::Instance())
        printed = TZGlobalData::Instance()->MessageDlg(
                      GetLangText(1012351, QStringLiteral("Sikeres volt a nyomtatás?")), mtConfirmation,
                      mbYes | mbNo) == mrYes;
    pageNumber = 1;
    return printed;
}
