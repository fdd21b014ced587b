/*
 * Turns the rows a document collected into bands of the report and hands out the layouts, pictures
 * and text measurements needed on the way. The report pulls its data: a NeedData call takes the
 * row at m_rowIndex, which BeforePrint sets back to the start. The item limits come from
 * addcontrolstoband, so it has to run for a layout before that layout's rows are drawn. Pictures
 * come through the resource cache, which calls back into the session on a miss. Instance is null
 * until a module has been constructed.
 */
#include "documents/print/bizformmodul.h"
#include "base/serviceslots.h"

#include "base/barcodefonts.h"
#include "base/logger.h"
#include "documents/output/workerbarcodes.h"
#include "documents/report/qrbitmap.h"
#include "documents/report/reportunits.h"
#include "documents/report/textmeasure.h"
#include "framework/filehelpers.h"
#include "framework/ui/globaldata.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

using qiro::report::TBand;
using qiro::report::TBandElement;

namespace {

// Set by the constructor, so the module made last is the current one. As a QPointer it turns null
// by itself when the module is destroyed along with its owner.
QPointer<Tbiz_form_modul> g_bizFormModul;

// Rounds half to the even neighbour, as the layouts' arithmetic does.
int bizRoundHalfEven(double v)
{
    // nearbyint follows the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
    return int(std::nearbyint(v));
}

void bizApplyFrame(const Tlabelproperty &item, TBandElement &e, bool isText)
{
    e.frameWidth = std::abs(item.frameWidth);
    e.frameTop = item.drawTop;
    e.frameBottom = item.drawBottom;
    e.frameLeft = item.drawLeft;
    e.frameRight = item.drawRight;
    e.frameColor = qiro::report::ColorRefToQColor(item.frameColor);
    // A text without a frame width loses its four sides here; pictures and rich texts keep their
    // side flags even at width 0.
    if (isText && e.frameWidth == 0)
        e.frameTop = e.frameBottom = e.frameLeft = e.frameRight = false;
}

} // namespace

Tbiz_form_modul::Tbiz_form_modul(TZRpcClientDBSession *session, QObject *owner) : QObject(owner), m_session(session)
{
    setObjectName(QStringLiteral("biz_form_modul"));
    g_bizFormModul = this;
    m_report.NeedData = [this](TBand &band) { return NeedData(band); };
    // Rewinding here lets the same rows be run through the report more than once.
    m_report.BeforePrint = [this] { m_rowIndex = 0; };
    m_report.AfterPrint = [this] {
        // A Tag above 0 keeps the rows for a further run; otherwise they are dropped, and a new
        // document starts from an empty list.
        if (m_report.Tag <= 0)
            m_rows.clear();
    };
    // Called by GetCachedPicture on a miss. Each failure returns a null image instead of throwing,
    // so a missing picture costs only itself and not the document.
    m_resources.FetchPicture = [this](const QString &name) -> QImage {
        const QString plain = PlainFileName(name);
        if (plain.isEmpty() || !m_session)
            return QImage();
        QTemporaryDir dir;
        if (!dir.isValid())
            return QImage();
        const QString local = dir.filePath(plain);
        try {
            m_session->GetCopy()->ReadFromServer(QStringLiteral("bmp/") + plain, local);
        } catch (const std::exception &e) {
            if (Logger)
                Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("Tbiz_form_modul"),
                                            QStringLiteral("picture %1 not read: %2").arg(plain, QString::fromUtf8(e.what())));
            return QImage();
        }
        // The image is loaded from the file before dir goes out of scope and deletes it.
        return QImage(local);
    };
}

Tbiz_form_modul::~Tbiz_form_modul() = default;

TZRpcClientDBSession *Tbiz_form_modul::Session() const
{
    return m_session.data();
}

Tbiz_form_modul *Tbiz_form_modul::Instance()
{
    return g_bizFormModul.data();
}

std::function<void(const QString &)> &Tbiz_form_modul::MessageHook()
{
    // One hook shared by all modules, returned by reference so that a caller can replace it.
    static std::function<void(const QString &)> hook;
    QIRO_NOTE_SLOT_OR(hook, "the message is shown through the global data module");
    return hook;
}

void Tbiz_form_modul::showMessage(const QString &text)
{
    // The text is logged in either case; the hook, when set, takes the place of the message box.
    if (Logger)
        Logger->SafeLogSource(qiro::LevelError, QStringLiteral("Tbiz_form_modul"), text);
    if (MessageHook())
        MessageHook()(text);
    else if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

// The cache holds shared pointers, so a returned reference stays valid while later layouts are
// appended. A layout without rows is cached too, and the server is not asked for it again.
const Tbizform &Tbiz_form_modul::GetBizLayout(int formatId, int brandId, int siteId)
{
    for (const auto &layout : m_cache) {
        if (layout->formatId == formatId && layout->brandId == brandId && layout->siteId == siteId)
            return *layout;
    }
    const int userId = Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0;
    auto layout = std::make_shared<Tbizform>(m_session.data(), m_resources, formatId, brandId, siteId, userId, false);
    m_cache.append(layout);
    return *layout;
}

void Tbiz_form_modul::addcontrolstoband(const Tbizform &layout)
{
    m_labels = layout.mostTexts;
    m_shapes = layout.mostLines;
    m_images = layout.mostImages;
    m_richTexts = layout.mostRichTexts;
}

int Tbiz_form_modul::TextBlockHeight(const LabelFont &font, const QString &text)
{
    // The measuring helpers go through ApplyLabelFont, the same conversion NeedData uses for
    // drawing, so measured and drawn text agree on the font.
    return qiro::report::TextBlockHeight(qiro::report::CurrentTextMeasurer(), ApplyLabelFont(font), text);
}

void Tbiz_form_modul::WrapLabelText(const LabelFont &font, const QString &text, int width, QString &wrapped,
                                    int &height)
{
    qiro::report::WrapLabelText(qiro::report::CurrentTextMeasurer(), ApplyLabelFont(font), text, width, wrapped,
                                height);
}

int Tbiz_form_modul::WidestLineWidth(const LabelFont &font, const QString &text)
{
    return qiro::report::WidestLineWidth(qiro::report::CurrentTextMeasurer(), ApplyLabelFont(font), text);
}

QImage Tbiz_form_modul::MakeQRBitmap(const QString &text, int encoding, int quietZone)
{
    m_qr = qiro::report::MakeQRBitmap(text, encoding, quietZone);
    return m_qr;
}

bool Tbiz_form_modul::NeedData(TBand &band)
{
    if (m_rowIndex < 0 || m_rowIndex >= m_rows.size())
        return false;
    const TSorProperty &row = m_rows.at(m_rowIndex);
    band.height = row.height;
    band.forceNewPage = row.attribute == 1 && !NoPageBreaks;
    band.color = qiro::report::ColorRefToQColor(row.colour);
    // The counters start anew for each row because the pools are the largest counts of a single
    // row. With a pool of 3 labels, the fourth label that has text stops the row.
    int labels = 0, shapes = 0, images = 0, richTexts = 0;
    bool broken = false;
    for (const Tlabelproperty &item : row.items) {
        TBandElement e;
        e.rect = QRect(item.left, item.top, item.width, item.height);
        const char16_t kind = item.kind.unicode();
        if (kind == 'L') {
            if (++shapes > m_shapes) {
                showMessage(QStringLiteral("Programmer error: too many shape"));
                broken = true;
                break;
            }
            e.kind = TBandElement::Line;
            // A line has no text, so its font size field carries the pen width.
            e.penWidth = item.font.size;
            // Agrees with readRecords, which flattens a line to height 1 or width 1; equal sides
            // count as vertical.
            e.horizontal = item.height < item.width;
        } else if (kind == 'P' || kind == 'Q') {
            // Empty items are skipped before the counter moves, so they use up no place in the
            // pool.
            if (item.picture.width() <= 0 || item.picture.height() <= 0)
                continue;
            if (++images > m_images) {
                showMessage(QStringLiteral("Programmer error: too many image"));
                broken = true;
                break;
            }
            e.kind = TBandElement::Picture;
            e.background = qiro::report::ColorRefToQColor(item.color);
            e.picture = item.picture;
            bizApplyFrame(item, e, false);
        } else if (kind == 'R') {
            if (!item.richText)
                continue;
            if (++richTexts > m_richTexts) {
                showMessage(QStringLiteral("Programmer error: too many ReachText"));
                broken = true;
                break;
            }
            e.kind = TBandElement::RichText;
            e.rtf = item.richText;
            bizApplyFrame(item, e, false);
        } else if (kind == 'C' || kind == 'V') {
            if (item.text.isEmpty())
                continue;
            if (++labels > m_labels) {
                showMessage(QStringLiteral("Programmer error: too many label"));
                broken = true;
                break;
            }
            if (IsCode39FontFamily(item.font.name) && Code39EncoderAvailable()()) {
                // A barcode label: its text drawn as Code 39 bars filling the label.
                e.kind = TBandElement::Picture;
                // The item's height is the bar height, kept at 1 or more.
                e.picture = Code39Image(item.text.trimmed(), qMax(1, item.height));
                e.rect = FitPictureRect(e.picture.size(), e.rect, false);
                // The barcode is appended here because continue skips the common append below,
                // along with the alignment, the caption changes and the frame.
                band.elements.append(e);
                continue;
            }
            e.kind = TBandElement::Text;
            e.alignment = item.alignment;
            const int textHeight = TextBlockHeight(item.font, item.text);
            int offset = 0;
            if (item.height > textHeight) {
                // 2 puts the text at the bottom and 5 in the middle; other values leave it at the
                // top. In a label 40 high with text 15 high, 2 gives an offset of 25 and 5 gives
                // 12.5, rounded to 12. Text taller than its label also stays at the top.
                if (item.vertAlignment == 2)
                    offset = item.height - textHeight;
                else if (item.vertAlignment == 5)
                    offset = bizRoundHalfEven((item.height - textHeight) / 2.0);
            }
            // The height shrinks by the offset, so the bottom edge stays where the layout put it.
            e.rect = QRect(item.left, item.top + offset, item.width, item.height - offset);
            // Works on a copy: the row itself keeps its "#lap#" and can be drawn again.
            QString caption = item.text;
            // The total is the engine's: the pages it actually laid out.
            caption.replace(QStringLiteral("#lap#"), qiro::report::PageTotalToken + QLatin1Char('/'), Qt::CaseInsensitive);
            // The space holds the text off the left side of the frame.
            if (item.frameWidth != 0)
                caption.prepend(QLatin1Char(' '));
            e.text = caption;
            e.font = ApplyLabelFont(item.font);
            e.textColor = qiro::report::ColorRefToQColor(item.font.color);
            bizApplyFrame(item, e, true);
        } else {
            showMessage(QStringLiteral("Programmer error: invalid list item"));
            broken = true;
            break;
        }
        band.elements.append(e);
    }
    // After a row that could not be drawn whole the report ends: what was drawn of it
    // is printed, nothing after it.
    m_rowIndex = broken ? int(m_rows.size()) : m_rowIndex + 1;
    return true;
}

bool EnsureBizFormModul()
{
    if (g_bizFormModul)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->GetAppSession())
        return false;
    // The session becomes the parent and owns the module; the constructor stores it in
    // g_bizFormModul, which the return below checks.
    new Tbiz_form_modul(dm->GetAppSession(), dm->GetAppSession());
    return bool(g_bizFormModul);
}

QRect FitPictureRect(const QSize &picture, const QRect &box, bool center)
{
    QRect r = box;
    // An empty picture or box comes back unchanged, which also keeps the divisions below from
    // meeting a zero.
    if (picture.width() <= 0 || picture.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return r;
    // A picture relatively wider than the box keeps the full width. A 200 x 100 picture in a 100 x
    // 100 box becomes 100 x 50, and centring moves its top down by 25. A 100 x 200 picture becomes
    // 50 x 100 and moves right by 25.
    if (double(picture.width()) / picture.height() >= double(box.width()) / box.height()) {
        const int h = bizRoundHalfEven(double(picture.height()) * box.width() / picture.width());
        r.setHeight(h);
        // moveTop shifts the whole rectangle; setTop would change the height just set.
        if (center)
            r.moveTop(box.top() + bizRoundHalfEven((box.height() - h) / 2.0));
    } else {
        const int w = bizRoundHalfEven(double(picture.width()) * box.height() / picture.height());
        r.setWidth(w);
        if (center)
            r.moveLeft(box.left() + bizRoundHalfEven((box.width() - w) / 2.0));
    }
    return r;
}

QImage LoadQRImageFitted(const QString &pictureName, QRect &box, bool center)
{
    if (pictureName.isEmpty() || !EnsureBizFormModul())
        return QImage();
    TLayoutResources &resources = Tbiz_form_modul::Instance()->Resources();
    // The name has to be registered first, since GetCachedPicture fetches only registered names.
    resources.AddCachedPicture(pictureName);
    const QImage picture = resources.GetCachedPicture(pictureName);
    if (picture.width() <= 0 || picture.height() <= 0)
        return QImage();
    // The caller's box is written only here, after every failing path has returned.
    box = FitPictureRect(picture.size(), box, center);
    return picture;
}
