#pragma once
// The rules of the Mercedes-Benz GO functions that need no window: which items the GO
// menu of a vehicle screen lists, which function code or XML action an item runs, which
// buttons of the control panel are enabled in which session state, the file names of
// the XML exports and transaction logs, and the reading of the GO service faults that
// a failed server call carries.

#include <QDateTime>
#include <QString>

#include <vector>

// What a GO menu item does besides opening the control panel.
enum class TGoXmlAction
{
    None,
    ImportOffer,
    ImportOrder,
    ExportOffer,
    ExportOrder
};

struct TGoMenuItem
{
    const char *name;
    int textId;
    const char *caption;
};

// What decides the items of a GO menu.
struct TGoMenuContext
{
    bool offerRight = false;
    bool orderRight = false;
    bool hasOfferNumber = false;
    bool hasOrderNumber = false;
    bool showAll = false;
    bool fromNegotiation = false;
    // "vhc_neg_new_offer_creation_from_neg_only"
    bool offerImportFromNegotiationOnly = false;
};

// The items in menu order; separators have the caption "-" and text id 0.
std::vector<TGoMenuItem> GoMenuItems(const TGoMenuContext &context);
// The control panel's function code of an item name (2 to 17); 0 for the XML items, the
// separators and unknown names.
int GoFunctionCodeOfItem(const QString &itemName);
TGoXmlAction GoXmlActionOfItem(const QString &itemName);

// The enabled buttons of the control panel.
struct TGoButtonStates
{
    bool connect = false;
    bool disconnect = false;
    bool start = false;
    bool takeData = false;
    bool closeWindow = false;
};
// Codes 15 to 17 work without the GO window and without a portal session.
bool GoCodeNeedsNoPortal(int code);
TGoButtonStates GoButtonStatesFor(bool portalSession, bool dialogSession, int code);

// "offer_<nr>.xml" / "order_<nr>.xml": "go_xml_export" for an empty number, every "/"
// replaced by "_".
QString GoExportFileName(const QString &prefix, const QString &number);
// "yyyymmdd.hhnnss.<function>[.<tag>].<kind>.xml"
QString GoTransactionLogName(const QDateTime &stamp, const QString &functionName, const QString &logTag,
                             const QString &kind);

// A GO service fault found in a failure message: the last of the four markers found
// gives the code and the message. False when the message holds no marker.
struct TGoServiceFault
{
    QString marker, code, message;
    // False when the text after the marker is no document with a "__dict__" member.
    bool readable = true;
};
bool ReadGoServiceFault(const QString &failureMessage, TGoServiceFault &fault);

// The index (0 to 4) of a classification letter K, B, T, U, X; -1 for another text.
int GoOrderClassificationIndex(const QString &letter);
// The letter of an index; empty outside 0 to 4.
QString GoOrderClassificationCode(int index);
