/*
 * Reads a print layout from the server's reply into rows of items, and keeps the pictures and rich
 * texts those items refer to. The constructor fetches the reply and passes it to FromReply, which
 * fills the resource caches before readRecords walks the flat record list, because the items look
 * their pictures and rich texts up there. While reading, the highest count of each item kind in a
 * single row is kept; the renderer uses these as its limits. In edit mode rich texts are left out,
 * and item positions count from the top of the layout instead of the top of their row.
 */
#include "documents/print/bizlayout.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "documents/report/qrbitmap.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMutex>

namespace {

// A missing column and a null value both give an empty text, so callers cannot tell them apart.
QString bizFieldText(TDataSet &ds, const char *name)
{
    TField *f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Whole numbers are read first, then decimals, cut toward zero: "12.7" gives 12, "-3.9" gives -3,
// and text that is no number gives 0.
int bizFieldInt(TDataSet &ds, const char *name)
{
    const QString t = bizFieldText(ds, name).trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (ok)
        return int(v);
    const double d = t.toDouble(&ok);
    return ok ? int(d) : 0;
}

bool bizFieldFlag(TDataSet &ds, const char *name)
{
    // Any text at all sets the flag, "0" included; only an empty, null or missing field leaves it
    // off.
    return !bizFieldText(ds, name).isEmpty();
}

QChar bizFirstChar(const QString &text)
{
    return text.isEmpty() ? QChar() : text.front();
}

void bizLogWarning(const QString &text)
{
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("Tbizform"), text);
}

} // namespace

QFont ApplyLabelFont(const LabelFont &font)
{
    QFont f;
    if (!font.name.isEmpty())
        f.setFamily(font.name);
    // The sign of the height is dropped: both -13 and 13 give 13 pixels.
    if (font.height != 0)
        f.setPixelSize(std::max(1, std::abs(font.height)));
    // Has to come after the pixel size: in QFont the size set last wins, so a positive point size
    // overrides the height, and the height counts only when size is 0 or less.
    if (font.size > 0)
        f.setPointSize(font.size);
    if (font.pitch == 2) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeout);
    if (!font.name.isEmpty()) {
        // A face that is not installed is drawn with its substitute; said once per face.
        static QMutex mutex;
        static QSet<QString> reported;
        // The set is shared by all callers, so the lock covers both the check and the insertion.
        QMutexLocker lock(&mutex);
        if (!reported.contains(font.name)) {
            reported.insert(font.name);
            // QFontInfo tells which family is really used for the request, which may differ from
            // the name asked for.
            const QString got = QFontInfo(f).family();
            if (got.compare(font.name, Qt::CaseInsensitive) != 0)
                bizLogWarning(QStringLiteral("font \"%1\" is not installed: drawn with \"%2\"").arg(font.name, got));
        }
    }
    return f;
}

bool IsLayoutPlaceholder(const QString &text)
{
    // Looks only at the two ends, so "#A# / #B#" passes, and so does a single "#". The empty check
    // comes first because front and back need at least one character.
    return !text.isEmpty() && text.front() == QLatin1Char('#') && text.back() == QLatin1Char('#');
}

// --- TLayoutResources ---------------------------------------------------------------

void TLayoutResources::AddCachedRichText(const QString &name, const QByteArray &text, int width, int height)
{
    RichText r;
    // The bytes are held by a shared pointer to const, so items of many rows share one copy.
    // Adding the same name again replaces the entry, while items filled earlier keep the old text.
    r.text = std::make_shared<const QByteArray>(text);
    r.width = width;
    r.height = height;
    m_richTexts.insert(name, r);
}

void TLayoutResources::AddCachedPicture(const QString &name)
{
    // Only notes that the name exists; the picture itself is fetched when first asked for.
    m_pictureNames.insert(name);
}

QImage TLayoutResources::GetCachedPicture(const QString &name)
{
    if (name.isEmpty())
        return QImage();
    auto it = m_pictures.constFind(name);
    if (it != m_pictures.constEnd())
        return it.value();
    QImage image;
    if (m_pictureNames.contains(name) && FetchPicture)
        image = FetchPicture(name);
    // A null image is stored as well, so a failed fetch is not repeated until Clear. This is also
    // why a name has to be registered before it is first asked for.
    m_pictures.insert(name, image);
    return image;
}

TLayoutResources::RichText TLayoutResources::GetCachedRichText(const QString &name) const
{
    // An unknown name gives a default entry whose text pointer is null, which readRecords tests.
    return m_richTexts.value(name);
}

void TLayoutResources::Clear()
{
    // Items already read keep their own pictures and shared rich texts, so clearing does not empty
    // layouts in use.
    m_richTexts.clear();
    m_pictures.clear();
    m_pictureNames.clear();
}

// --- Tbizform -----------------------------------------------------------------------

Tbizform::Tbizform(TZRpcClientDBSession *session, TLayoutResources &resources, int formatId_, int brandId_,
                   int siteId_, int userId, bool edit)
{
    const QVariant reply = session->Call(QStringLiteral("ClientSupportInterface.get_formatum"),
                                         {formatId_, brandId_, siteId_, userId,
                                          edit ? QStringLiteral("EDIT") : QString()});
    // Stays false unless FromReply finds the record list empty, so the message below appears only
    // for a format without records.
    bool empty = false;
    *this = FromReply(reply, resources, formatId_, brandId_, siteId_, edit, &empty);
    if (empty && TZGlobalData::Instance()) {
        TZGlobalData::Instance()->ShowMessage(
            GetLangText(1011549, QStringLiteral("A(z) %s nyomtatási formátumnak nincs sora!"))
                .replace(QStringLiteral("%s"), QString::number(formatId_)));
    }
}

// Needs no session, only a reply, so a layout can be built from any document of this shape. The
// empty pointer is optional.
Tbizform Tbizform::FromReply(const QVariant &reply, TLayoutResources &resources, int formatId, int brandId,
                             int siteId, bool edit, bool *empty)
{
    Tbizform form;
    form.formatId = formatId;
    form.brandId = brandId;
    form.siteId = siteId;
    // Pictures and rich texts first, so that the items find them.
    if (!edit) {
        const QVariant rtfs = JsonReadVar(reply, QStringLiteral("rtfs"));
        for (int i = 0; i < JsonCount(rtfs); ++i) {
            QVariant r;
            JsonGetItem(rtfs, i, r);
            resources.AddCachedRichText(JsonReadStr(r, QStringLiteral("name")),
                                        JsonReadStr(r, QStringLiteral("text")).toUtf8(),
                                        JsonReadInt(r, QStringLiteral("width")),
                                        JsonReadInt(r, QStringLiteral("height")));
        }
    }
    const QVariant pictures = JsonReadVar(reply, QStringLiteral("pictures"));
    for (int i = 0; i < JsonCount(pictures); ++i) {
        QVariant p;
        JsonGetItem(pictures, i, p);
        resources.AddCachedPicture(JsonReadStr(p, QStringLiteral("name")));
    }
    TZRpcClientDBDataset list_sorok;
    list_sorok.LoadJsonResult(JsonReadVar(reply, QStringLiteral("list_items")));
    if (empty)
        *empty = list_sorok.IsEmpty();
    if (!list_sorok.IsEmpty())
        form.readRecords(list_sorok, resources, edit);
    list_sorok.Close();
    return form;
}

void Tbizform::readRecords(TDataSet &ds, TLayoutResources &resources, bool edit)
{
    // The sum of the heights of the rows so far: rows 30, 20 and 50 high start at 0, 30 and 50.
    int running = 0;
    int texts = 0, lines = 0, images = 0, richTexts = 0;
    bool haveRow = false;
    int lastFormsId = 0;
    // Folds the counts of the finished row into the maxima, so it has to run before the counters
    // are reset for the next row.
    auto closeRow = [&] {
        mostTexts = std::max(mostTexts, texts);
        mostLines = std::max(mostLines, lines);
        mostImages = std::max(mostImages, images);
        mostRichTexts = std::max(mostRichTexts, richTexts);
    };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int formsId = bizFieldInt(ds, "forms_id");
        // Records of one row have to follow each other: an id that returns after another one opens
        // a second row. haveRow is tested because a first id of 0 would otherwise equal the
        // initial lastFormsId and open no row.
        if (!haveRow || formsId != lastFormsId) {
            if (haveRow)
                closeRow();
            TSorProperty row;
            row.index = int(rows.size());
            row.formsId = formsId;
            row.name = bizFieldText(ds, "spr_nev");
            row.start = running;
            row.height = bizFieldInt(ds, "SorHeight");
            row.attribute = bizFieldInt(ds, "SorAttr");
            row.colour = quint32(bizFieldInt(ds, "SorColor"));
            running += row.height;
            rows.append(row);
            texts = lines = images = richTexts = 0;
            haveRow = true;
            lastFormsId = formsId;
        }
        // Taken anew for each record, since appending a row may move the list's storage.
        TSorProperty &row = rows.last();
        // A record without an item (a row with no items) carries no kind.
        const QString kindText = bizFieldText(ds, "formm_tipus");
        if (kindText.isEmpty())
            continue;
        Tlabelproperty item;
        item.rowIndex = row.index;
        // Counts the items accepted so far, so one that is left out leaves no gap in the numbers.
        item.itemNumber = int(row.items.size());
        item.autoSize = bizFieldFlag(ds, "Autosize");
        const QString alignment = bizFieldText(ds, "Alignment");
        item.alignment = alignment == QLatin1String("1") ? 1 : alignment == QLatin1String("2") ? 2 : 0;
        const QString vert = bizFieldText(ds, "Vertalign");
        // Takes one digit from 0 to 5; anything else, such as an empty text or "12", becomes 1,
        // which NeedData draws at the top.
        item.vertAlignment = (vert.size() == 1 && vert.at(0) >= QLatin1Char('0') && vert.at(0) <= QLatin1Char('5'))
                                 ? quint8(vert.at(0).unicode() - '0')
                                 : 1;
        item.left = bizFieldInt(ds, "Left_");
        item.frameColor = 0;
        item.frameWidth = bizFieldInt(ds, "frameWidth");
        item.drawTop = bizFieldFlag(ds, "DrawTop");
        item.drawBottom = bizFieldFlag(ds, "DrawBottom");
        item.drawLeft = bizFieldFlag(ds, "DrawLeft");
        item.drawRight = bizFieldFlag(ds, "DrawRight");
        item.font.charset = quint8(bizFieldInt(ds, "Fontcharset"));
        item.font.color = quint32(bizFieldInt(ds, "Fontcolor"));
        item.font.height = bizFieldInt(ds, "FontHeight");
        item.font.name = bizFieldText(ds, "FontName");
        item.font.pitch = quint8(bizFieldInt(ds, "Fontpitch"));
        item.font.size = bizFieldInt(ds, "Fontsize");
        item.font.bold = bizFieldFlag(ds, "Fontstylebold");
        item.font.italic = bizFieldFlag(ds, "Fontstyleitalic");
        item.font.underline = bizFieldFlag(ds, "Fontstyleunderline");
        item.font.strikeout = bizFieldFlag(ds, "Fontstylestrikeout");
        item.color = quint32(bizFieldInt(ds, "Color"));
        item.height = bizFieldInt(ds, "Height");
        item.width = bizFieldInt(ds, "Width");
        // In edit mode an item with top 5 in a row starting at 50 lands at 55. For printing it
        // stays 5, because each row is a band of its own.
        item.top = bizFieldInt(ds, "top") + (edit ? row.start : 0);
        item.itemId = bizFieldInt(ds, "formm_id");
        item.kind = kindText.front();
        item.wordWrap = bizFieldFlag(ds, "wordwrap");
        item.required = bizFieldFlag(ds, "required");
        item.text = bizFieldText(ds, "ertek");
        item.lengthCheck = bizFirstChar(bizFieldText(ds, "hossz_ell"));
        const QString pictureName = bizFieldText(ds, "picturename");
        bool accepted = false;
        switch (item.kind.unicode()) {
        case 'L':
            item.frameWidth = 0;
            // The longer side gives the direction and the other becomes 1: an item 200 wide and 5
            // high ends as 200 x 1. Equal sides make a vertical line. The thickness is not lost,
            // as drawing takes it from the font size.
            if (item.height < item.width) {
                item.height = 1;
                item.text += QLatin1Char('-');
            } else {
                item.text = QStringLiteral("|");
                item.width = 1;
            }
            ++lines;
            accepted = true;
            break;
        case 'P':
            item.picture = resources.GetCachedPicture(pictureName);
            // An item without a usable picture stays when its text is a placeholder, which can
            // still be filled for each document, or when the layout is being edited. It is counted
            // too, so the pool has room for it once it is filled.
            accepted = (item.picture.width() > 0 && item.picture.height() > 0) || IsLayoutPlaceholder(item.text) || edit;
            if (accepted)
                ++images;
            break;
        case 'R':
            // Leaves accepted false, so rich texts do not appear in an edited layout; FromReply
            // does not load them then either.
            if (edit)
                break;
            if (!pictureName.isEmpty()) {
                const TLayoutResources::RichText r = resources.GetCachedRichText(pictureName);
                if (r.text) {
                    item.richText = r.text;
                    // The stored size of the rich text replaces the one in the item's record.
                    item.height = r.height;
                    item.width = r.width;
                }
            }
            accepted = item.richText || IsLayoutPlaceholder(item.text);
            if (accepted)
                ++richTexts;
            break;
        case 'C':
        case 'V':
            ++texts;
            accepted = true;
            break;
        case 'Q':
            // A QR item has no use for a font, so its pitch field carries the encoding and its
            // size field the quiet zone. A placeholder is encoded here as it stands, before any
            // value is known.
            item.picture = qiro::report::MakeQRBitmap(item.text, item.font.pitch, item.font.size);
            accepted = (item.picture.width() > 0 && item.picture.height() > 0) || IsLayoutPlaceholder(item.text) || edit;
            // QR codes and pictures share one counter, as they share one pool in NeedData.
            if (accepted)
                ++images;
            break;
        default:
            // An unknown kind costs only this item here, whereas in NeedData it would end the
            // report.
            warnings << QStringLiteral("item %1 of row \"%2\" has the unknown kind \"%3\" and is left out")
                            .arg(item.itemId)
                            .arg(row.name, kindText);
            bizLogWarning(warnings.last());
            break;
        }
        if (accepted)
            row.items.append(item);
    }
    // No further record closes the last row, so its counts are taken here; without this the pools
    // could be too small for it.
    if (haveRow)
        closeRow();
}

const TSorProperty *Tbizform::Row(const QString &name) const
{
    // The comparison is case-sensitive and the first of several equal names wins. The pointer
    // leads into rows and holds only while that list is unchanged.
    for (const TSorProperty &row : rows) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}
