/*
 * Keeps the GO menu in one constant table and answers questions from it: which items to list in a
 * given context, and which function code or XML action belongs to an item name. GoMenuItems
 * filters the rows by their TShown rule, while the two lookups find their row by name through
 * rowOf. The other functions work out button states, build file names, read service faults out of
 * a failure text and convert order classification letters. Nothing here keeps changing state, so
 * the calls can come in any order.
 */
#include "interfaces/core/gomenu.h"

#include "base/jsondoc.h"

namespace {

// When an item of the menu table is listed.
enum class TShown
{
    Always,
    OfferImport,
    Order,
    OfferRightAndNumber,
    OrderRightAndNumber,
    Offer,
    // The two OrAll rules still need the right, but showAll can stand in for the missing number.
    OfferRightAndNumberOrAll,
    OrderRightAndNumberOrAll
};

// A row has either a function code or an XML action: the import and export rows have code 0, the
// function rows have action None, and separators have neither.
struct TGoMenuRow
{
    TGoMenuItem item;
    TShown shown;
    int code;
    TGoXmlAction action;
};

// The row order is the menu order, and the codes don't follow it. Names have to be unique, since
// rowOf stops at the first match. A separator has its own rule: separator3 uses the same one as
// the four modify items below it, so it disappears together with them.
const TGoMenuRow kRows[] = {
    {{"mi_offer_create_import_xml", 4300374, "Árajánlat készítés GO XML import-ból"}, TShown::OfferImport, 0,
     TGoXmlAction::ImportOffer},
    {{"mi_order_create_import_xml", 4300375, "Rendelés készítés GO XML import-ból"}, TShown::Order, 0,
     TGoXmlAction::ImportOrder},
    {{"mi_offer_create_export_xml", 4300376, "Árajánlat GO XML export"}, TShown::OfferRightAndNumber, 0,
     TGoXmlAction::ExportOffer},
    {{"mi_order_create_export_xml", 4300377, "Rendelés GO XML export"}, TShown::OrderRightAndNumber, 0,
     TGoXmlAction::ExportOrder},
    {{"separator1", 0, "-"}, TShown::Always, 0, TGoXmlAction::None},
    {{"mi_offer_create", 4300378, "Árajánlat készítés"}, TShown::Offer, 2, TGoXmlAction::None},
    // The caption's spelling is the one the users know from the configurator's menu.
    {{"mi_offer_modify", 4300380, "Áranánlat készítés meglévő áranánlatból"}, TShown::OfferRightAndNumberOrAll, 4,
     TGoXmlAction::None},
    {{"mi_offer_create_existing_order", 4300381, "Árajánlat készítés meglévő rendelésből"}, TShown::Offer, 5,
     TGoXmlAction::None},
    {{"mi_offer_create_search_stock", 4300382, "Árajánlat készítés országos készletből"}, TShown::Offer, 6,
     TGoXmlAction::None},
    {{"mi_offer_vcs_srsds", 4300383, "Árajánlat készítés Online kód alapján (VCS)"}, TShown::Offer, 17,
     TGoXmlAction::None},
    {{"mi_offer_validate", 4300379, "Árajánlat ellenőrzés"}, TShown::OfferRightAndNumberOrAll, 3,
     TGoXmlAction::None},
    {{"separator2", 0, "-"}, TShown::Order, 0, TGoXmlAction::None},
    {{"mi_order_create_customer", 4300384, "Rendelés készítés (vevői)"}, TShown::Order, 7, TGoXmlAction::None},
    {{"mi_order_create_stock_order", 4300385, "Rendelés készítés (készlet)"}, TShown::Order, 8, TGoXmlAction::None},
    {{"mi_order_create_mass_order", 4300386, "Rendelés készítés (tömeges)"}, TShown::Order, 9, TGoXmlAction::None},
    {{"mi_order_create_search_stock", 4300434, "Rendelés készítés országos készletből"}, TShown::Order, 10,
     TGoXmlAction::None},
    {{"separator3", 0, "-"}, TShown::OrderRightAndNumberOrAll, 0, TGoXmlAction::None},
    {{"mi_order_amend", 4300433, "Rendelés módosítás (konfiguráció)"}, TShown::OrderRightAndNumberOrAll, 11,
     TGoXmlAction::None},
    {{"mi_order_modify", 4300387, "Rendelés módosítás (Order info/Dealer trades)"},
     TShown::OrderRightAndNumberOrAll, 12, TGoXmlAction::None},
    {{"mi_order_modify_stk_to_cus", 4300409, "Rendelés módosítás (készletes --> vevői)"},
     TShown::OrderRightAndNumberOrAll, 13, TGoXmlAction::None},
    {{"mi_order_modify_cus_to_stk", 4300410, "Rendelés módosítás (vevői --> készletes)"},
     TShown::OrderRightAndNumberOrAll, 14, TGoXmlAction::None},
    {{"separator4", 0, "-"}, TShown::Order, 0, TGoXmlAction::None},
    {{"mi_order_refresh_srsds", 4300388, "Rendelés adatok frissítése (Retrieve Orders)"}, TShown::Order, 15,
     TGoXmlAction::None},
    {{"mi_order_refresh_status_srsds", 4300417, "Rendelés státuszok tömeges frissítése (Retrieve Orders)"},
     TShown::Order, 16, TGoXmlAction::None},
};

bool isShown(TShown shown, const TGoMenuContext &c)
{
    switch (shown) {
    case TShown::Always:
        return true;
    case TShown::OfferImport:
        // When offerImportFromNegotiationOnly is false, the second half alone lists the item. When
        // it is true, both the offer right and a start from a negotiation are needed.
        return (c.offerRight && c.fromNegotiation) || !c.offerImportFromNegotiationOnly;
    case TShown::Order:
        return c.orderRight;
    case TShown::OfferRightAndNumber:
        return c.offerRight && c.hasOfferNumber;
    case TShown::OrderRightAndNumber:
        return c.orderRight && c.hasOrderNumber;
    case TShown::Offer:
        return c.offerRight;
    case TShown::OfferRightAndNumberOrAll:
        return c.offerRight && (c.showAll || c.hasOfferNumber);
    case TShown::OrderRightAndNumberOrAll:
        return c.orderRight && (c.showAll || c.hasOrderNumber);
    }
    // Each enumerator returns above, so this is reached just for a value outside the enum, which
    // hides the item.
    return false;
}

// Gives a pointer into the constant table, which stays valid for the whole run, or null for an
// unknown name. The comparison is case-sensitive.
const TGoMenuRow *rowOf(const QString &name)
{
    for (const TGoMenuRow &row : kRows)
        if (name == QLatin1String(row.item.name))
            return &row;
    return nullptr;
}

// The position of a letter is its index in both conversion functions below, so reordering changes
// what a stored or selected index means. Both functions repeat the length 5, which has to change
// along with the list.
const char *const kClassifications[] = {"K", "B", "T", "U", "X"};

} // namespace

std::vector<TGoMenuItem> GoMenuItems(const TGoMenuContext &context)
{
    std::vector<TGoMenuItem> items;
    for (const TGoMenuRow &row : kRows)
        if (isShown(row.shown, context))
            items.push_back(row.item);
    return items;
}

int GoFunctionCodeOfItem(const QString &itemName)
{
    const TGoMenuRow *row = rowOf(itemName);
    // The answer 0 covers an unknown name, a separator and an XML item alike; GoXmlActionOfItem
    // tells the last of these apart.
    return row ? row->code : 0;
}

TGoXmlAction GoXmlActionOfItem(const QString &itemName)
{
    const TGoMenuRow *row = rowOf(itemName);
    return row ? row->action : TGoXmlAction::None;
}

bool GoCodeNeedsNoPortal(int code)
{
    // In the menu table these are the two order refresh items, 15 and 16, and the offer by online
    // code, 17.
    return code >= 15 && code <= 17;
}

TGoButtonStates GoButtonStatesFor(bool portalSession, bool dialogSession, int code)
{
    TGoButtonStates s;
    s.connect = !portalSession;
    s.disconnect = portalSession;
    // Code 16 can start with no portal session at all, while code 2 needs a portal session and no
    // open dialog session.
    s.start = (portalSession && !dialogSession) || GoCodeNeedsNoPortal(code);
    // This reads s.start, so it has to follow the line above. With both sessions open, code 2
    // gives start false and takeData true; code 17 keeps start true, so takeData and closeWindow
    // stay false.
    s.takeData = !s.start && dialogSession;
    s.closeWindow = s.takeData;
    return s;
}

QString GoExportFileName(const QString &prefix, const QString &number)
{
    QString name = prefix + u'_' + (number.isEmpty() ? QStringLiteral("go_xml_export") : number) +
                   QStringLiteral(".xml");
    // A slash would be read as a folder separator, so it is replaced in the whole name, prefix
    // included: "offer" with number "12/34" gives "offer_12_34.xml". An empty number gives
    // "offer_go_xml_export.xml".
    name.replace(u'/', u'_');
    return name;
}

QString GoTransactionLogName(const QDateTime &stamp, const QString &functionName, const QString &logTag,
                             const QString &kind)
{
    // The stamp goes from year down to second with a 24-hour clock, so names sort by time. After
    // it, function "Save", tag "A1" and kind "req" give ".Save.A1.req.xml"; an empty tag drops out
    // with its dot.
    QString name = stamp.toString(QStringLiteral("yyyyMMdd.HHmmss")) + u'.' + functionName;
    if (!logTag.isEmpty())
        name += u'.' + logTag;
    return name + u'.' + kind + QStringLiteral(".xml");
}

// Answers whether a known marker occurs in the text, not whether its details could be read; that
// is in fault.readable. Without a marker, fault is left as the caller passed it.
bool ReadGoServiceFault(const QString &failureMessage, TGoServiceFault &fault)
{
    // Each marker names where its code and message stand; "else" means a blank value
    // falls back to the next name.
    struct TMarker
    {
        const char *marker;
        std::vector<const char *> code, message;
        bool withReason;
    };
    const TMarker markers[] = {
        {"MercedesVCSSRSException", {"vcs_fault_code", "subcode", "code"}, {"vcs_fault_message", "message"}, true},
        {"MercedesVCSSRSSoapFault", {"subcode", "code"}, {"message"}, false},
        {"MercedesGOSRSDSSoapFault", {"subcode", "code"}, {"message"}, false},
        {"MercedesGOSRSDSException", {"srsds_err_code"}, {"srsds_message"}, false},
    };
    // The first name with a non-blank value wins, and that value is returned untrimmed. With
    // subcode " " and code "E5" the result is "E5"; if all names are blank it is an empty string.
    auto first = [](const QVariant &dict, const std::vector<const char *> &names) {
        for (const char *n : names) {
            const QString v = JsonReadStr(dict, QLatin1String(n));
            if (!v.trimmed().isEmpty())
                return v;
        }
        return QString();
    };
    bool found = false;
    for (const TMarker &m : markers) {
        const QString marker = QLatin1String(m.marker);
        if (!failureMessage.contains(marker))
            continue;
        found = true;
        // The loop goes on after a match, so with two markers in the text the later one in the
        // table wins. The reset keeps values of the earlier one from remaining.
        fault = TGoServiceFault();
        fault.marker = marker;
        QVariant doc;
        // The cut counts from the start of the message: the marker and one separator character.
        // For MercedesVCSSRSException, 23 characters long, the JSON is read from position 24.
        const QString text = failureMessage.mid(marker.size() + 1);
        // Text that isn't JSON, or has no "__dict__" object member, still counts as a found fault,
        // but with just the marker filled in and readable set to false.
        if (!JsonParseVar(text, doc) || !qiro::holdsDocument(doc) || !qiro::documentOf(doc).exists(QStringLiteral("__dict__"))) {
            fault.readable = false;
            continue;
        }
        const QVariant dict = JsonReadVar(doc, QStringLiteral("__dict__"));
        fault.code = first(dict, m.code);
        fault.message = first(dict, m.message);
        if (m.withReason)
            fault.message += u'\n' + JsonReadStr(dict, QStringLiteral("reason"));
    }
    return found;
}

int GoOrderClassificationIndex(const QString &letter)
{
    for (int i = 0; i < 5; ++i)
        if (letter == QLatin1String(kClassifications[i]))
            return i;
    // Letters have to match exactly: "B" gives 1, while "b" or an empty string gives -1.
    // GoOrderClassificationCode turns -1 back into an empty string.
    return -1;
}

QString GoOrderClassificationCode(int index)
{
    return index >= 0 && index < 5 ? QString::fromLatin1(kClassifications[index]) : QString();
}
