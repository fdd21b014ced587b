#pragma once
// Voucher print layouts as the server defines them and as the renderer and the report
// editor hold them: a layout (`Tbizform`) is an ordered list of rows (`TSorProperty`),
// each with positioned items (`Tlabelproperty`). Read with
// "ClientSupportInterface.get_formatum"; the report editor loads the same layout in
// "EDIT" mode, where item tops are absolute (page) positions.
//
// No widgets here: the model, the reading and the session's layout cache only.

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QImage>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QFont;
class TDataSet;
class TZRpcClientDBSession;

struct LabelFont
{
    quint8 charset = 0;
    quint32 color = 0;
    qint32 height = 0;
    QString name;
    quint8 pitch = 0;
    qint32 size = 0;
    bool bold = false, italic = false, underline = false, strikeout = false;

    bool operator==(const LabelFont &o) const = default;
};

// The font of a layout item: height first, then size (the size decides when set),
// character set ignored (texts are Unicode), pitch 2 asks for a fixed-pitch face.
QFont ApplyLabelFont(const LabelFont &font);

struct Tlabelproperty
{
    qint32 rowIndex = 0;
    qint32 itemNumber = 0;
    bool autoSize = false;
    bool selected = false; // the editor's selection
    quint8 alignment = 0;     // 0 left, 1 right, 2 centred
    quint8 vertAlignment = 1; // text: 2 bottom, 5 middle, else top
    qint32 left = 0;
    quint32 frameColor = 0;
    qint32 frameWidth = 0;
    bool drawTop = false, drawBottom = false, drawLeft = false, drawRight = false;
    LabelFont font;
    quint32 color = 0xFFFFFF;
    QImage picture; // "P" pictures and "Q" QR bitmaps
    std::shared_ptr<const QByteArray> richText; // "R" items: the cache's rich text
    qint32 height = 0;
    qint32 printHeight = 0;
    qint32 printTop = 0;
    qint32 width = 0;
    qint32 top = 0;
    qint32 itemId = 0;
    QChar kind;
    bool wordWrap = false;
    bool required = false;
    QString text;
    QChar lengthCheck;
};

struct TSorProperty
{
    qint32 start = 0; // the sum of the heights of the rows before it
    bool selected = false;
    qint32 height = 0;
    qint32 width = 0;
    LabelFont font;
    quint32 colour = 0xFFFFFF;
    qint32 attribute = 0; // 0 ordinary, 1 new page, 2 stretches to the page's foot
    QList<Tlabelproperty> items;
    qint32 index = 0;
    qint32 formsId = 0;
    QString name;
};

// The pictures and rich texts layouts name, per session. A picture is fetched from
// the server's file store ("bmp/" and the name) the first time it is asked for.
class TLayoutResources
{
public:
    struct RichText
    {
        std::shared_ptr<const QByteArray> text;
        int width = 0;
        int height = 0;
    };
    virtual ~TLayoutResources() = default;
    virtual void AddCachedRichText(const QString &name, const QByteArray &text, int width, int height);
    virtual void AddCachedPicture(const QString &name);
    // A null image when the picture is not known or cannot be read.
    virtual QImage GetCachedPicture(const QString &name);
    // Null text when not known.
    RichText GetCachedRichText(const QString &name) const;
    void Clear();

    // How pictures are fetched (the server's file store by default, set by the module).
    std::function<QImage(const QString &name)> FetchPicture;

private:
    QHash<QString, RichText> m_richTexts;
    QHash<QString, QImage> m_pictures;
    QSet<QString> m_pictureNames;
};

class Tbizform
{
public:
    Tbizform() = default;
    // Reads the layout from the server; a failing call raises. An empty layout shows
    // the message of text 1011549 and has no rows.
    Tbizform(TZRpcClientDBSession *session, TLayoutResources &resources, int formatId, int brandId, int siteId,
             int userId, bool edit);

    // Builds the layout from a "get_formatum" reply (the reading without the call).
    static Tbizform FromReply(const QVariant &reply, TLayoutResources &resources, int formatId, int brandId,
                              int siteId, bool edit, bool *empty = nullptr);

    int formatId = 0, brandId = 0, siteId = 0;
    QList<TSorProperty> rows;
    int mostTexts = 0, mostLines = 0, mostImages = 0, mostRichTexts = 0;

    // The first row of that name (exact comparison), or null.
    const TSorProperty *Row(const QString &name) const;

    // Warnings about items that were dropped or corrected while reading.
    QStringList warnings;

private:
    void readRecords(TDataSet &records, TLayoutResources &resources, bool edit);
};

// A text is a placeholder when it is not empty and starts and ends with "#".
bool IsLayoutPlaceholder(const QString &text);
