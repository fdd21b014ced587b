#pragma once
// The row engine of every voucher print unit (`Tbiz_form`): one document under
// construction on a layout of the server. A unit asks for rows by name; the engine
// fills a copy of the row from the unit's fields (`get_field_value`), decides page
// breaks on a fixed page body of 1073 units, adds feet, back sides, heads and item
// headers at the breaks and appends every row to the renderer's rows to print. A
// group (`TBiz_group`) keeps a closing block together with the last item. At the end
// the document goes through the print dialog (`do_print`).
//
// The text rules are free functions so that they can be read and tested alone:
// ExpandLayoutText (the placeholders of a text item) and MakeQrPayload (what a QR item
// encodes, the bank-payment keywords included).

#include "documents/print/bizlayout.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class Tbiz_form;

// The value a layout's field placeholder asks for: field name, length, decimals.
using TLayoutFieldValue = std::function<QString(const QString &field, int length, int decimals)>;

// Expands the placeholders of a text ("#", an optional "!" or "?", an optional
// alternative between two "@", the field name, an optional "~length~decimals", "#").
// homeDecimals stands for the decimals "d" and "c".
QString ExpandLayoutText(const QString &text, const TLayoutFieldValue &value, int homeDecimals = 2);

// What a QR item prints: the Czech short payment descriptor ("CZ_QR_PAYMENT"), the
// Slovak payment by square ("SK_QR_PAYMENT", encoded by the server), the Slovak TSSG
// text ("SK_QR_PAYMENT_TSSG"), an expanded placeholder text, or the text itself.
struct TQrPayloadInputs
{
    // A field's value as a "#NAME#" placeholder of the row gives it.
    std::function<QString(const QString &field)> field;
    // Expands a placeholder text as a text item's.
    std::function<QString(const QString &text)> expand;
    // The server's payment-by-square encoding of the request document.
    std::function<QString(const QVariant &request)> encodeSk;
    QString currencyIso;
    QString thousandSeparator;
};
QString MakeQrPayload(const QString &text, const TQrPayloadInputs &inputs);
// An amount as printed made a plain decimal number: the thousand separator out, "," as ".".
QString PlainAmountText(const QString &amount, const QString &thousandSeparator);

// A block of rows placed on one page (the closing block of an item list).
class TBiz_group
{
public:
    explicit TBiz_group(Tbiz_form *document);
    // A filled copy of the row joins the group; nothing when the layout has no such row.
    void add(const QString &rowName);
    // Places the whole group (breaking the page first when it does not fit) and empties it.
    void flush();
    int Height() const { return m_height; }
    const QList<TSorProperty> &Rows() const { return m_rows; }

private:
    Tbiz_form *m_document;
    QList<TSorProperty> m_rows;
    int m_height = 0;
};

class Tbiz_form : public QObject
{
    Q_OBJECT
public:
    static constexpr int PageBodyHeight = 1073;

    explicit Tbiz_form(QObject *owner = nullptr);
    ~Tbiz_form() override;

    // The unit's field vocabulary; the engine's default answers "label " + the name.
    virtual QString get_field_value(const QString &field, const QString &kind, const QString &rowName, int length,
                                    int decimals);
    virtual QImage get_picture(const QString &name);
    virtual std::shared_ptr<const QByteArray> get_rich_text(const QString &name);

    // Starting a document (the layout from the session's cache); false without a renderer.
    bool begin_print(const QString &formatId, bool directPrint, bool printerIsDefault, bool optionsAllowed,
                     bool exportAllowed, const QString &firstHead, const QString &nextHead, const QString &itemHeader,
                     const QString &backSide, const QString &pageFoot, const QString &lastPageFoot, int printerIndex,
                     int brandId, int siteId, bool *hasFirstHead = nullptr, bool passOn = true);
    bool begin_voucher(const QString &formatId, bool directPrint, bool printerIsDefault, bool optionsAllowed,
                       bool exportAllowed, const QString &firstHead, const QString &nextHead,
                       const QString &itemHeader, const QString &pageFoot, const QString &lastPageFoot,
                       int printerIndex, int brandId, int siteId);
    bool begin_plain(const QString &formatId, bool directPrint, bool printerIsDefault, bool optionsAllowed,
                     bool exportAllowed, int printerIndex, int brandId, int siteId);
    // Starts on a layout given (the begin operations end here).
    void begin_layout(const Tbizform &layout, const QString &firstHead, const QString &nextHead,
                      const QString &itemHeader, const QString &backSide, const QString &pageFoot,
                      const QString &lastPageFoot);

    void add_row(const QString &rowName, int height = 0, bool repeatItemHeader = false);
    bool has_row(const QString &rowName) const;
    std::optional<TSorProperty> clone_row(const QString &rowName) const;
    int row_height(const QString &rowName);
    int foot_height() const;
    void set_first_head(const QString &name) { firstHead = name; }
    void set_next_head(const QString &name) { nextHead = name; }
    // Fills every item of a row copy in order.
    void sor_be_mezok(TSorProperty &row, const QString &rowName);
    // A text item's text expanded with this document's fields.
    QString ExpandText(const QString &text, const QString &rowName);

    // Opens the print dialog with the rows; true when printed (or, after a direct-print
    // preview, when the user says it was). No printer and a failing dialog count as
    // not printed.
    bool do_print(int copies, const QString &title, const QString &emailAddress);

    // The rows placed so far (the renderer's list while one exists).
    QList<TSorProperty> &Rows();

    // State of the document.
    Tbizform layout;
    QString formatId, firstHead, nextHead, itemHeader, backSide, pageFoot, lastPageFoot;
    int footHeight = 0, lastFootHeight = 0, pageUsed = 0, pageRows = 0, pageNumber = 1;
    bool lastPageMode = false, alternateRowColour = false, noPageBreaks = false, itemHeaderDone = false;
    bool isCitroen = false;
    TBiz_group *group = nullptr;
    bool directPrint = false, printerIsDefault = false, optionsAllowed = true, exportAllowed = true, passOn = true;
    int printerIndex = -1;
    // The system parameter "biz_row_custom_color", read when a document starts.
    int customRowColour = 0;
    // The home currency's decimals for "d" and "c" of placeholders.
    int homeDecimals = 2;

    // How the engine's messages are shown (the program's message box by default).
    static std::function<void(const QString &)> &MessageHook();

private:
    friend class TBiz_group;
    void showMessage(const QString &text);
    void breakPage(bool forFlush, bool repeatItemHeader);
    void placeRow(TSorProperty &row, const QString &name, int height, bool repeatItemHeader);
    void appendRow(const TSorProperty &row);
    std::optional<TSorProperty> filledRow(const QString &name);

    QList<TSorProperty> m_ownRows;
};

// Moves the items below item k of the row down after it grew by d (the laid-out
// positions decide what lies below), and makes the row taller when the item reaches
// its bottom.
void PushDownRowItems(TSorProperty &row, int k, int d);
