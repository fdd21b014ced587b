#pragma once
// The layout renderer of a session (`Tbiz_form_modul`): it owns the band report
// (`QuickRep1`), the layout cache, the rows a print unit collected for printing and
// the capacities of the per-kind item pools, and draws each row as one band: texts
// placed by their measured height, lines, pictures, QR codes and rich texts with
// their frames. Created on first use (`EnsureBizFormModul`) as a child of the
// session, so it goes with the session.

#include "documents/print/bizlayout.h"
#include "documents/report/bandreport.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class TZRpcClientDBSession;

class Tbiz_form_modul : public QObject
{
    Q_OBJECT
public:
    explicit Tbiz_form_modul(TZRpcClientDBSession *session, QObject *owner = nullptr);
    ~Tbiz_form_modul() override;

    // The module of the current session, or null.
    static Tbiz_form_modul *Instance();

    TZRpcClientDBSession *Session() const;
    qiro::report::TZBandReport &QuickRep1() { return m_report; }
    TLayoutResources &Resources() { return m_resources; }

    // The layout of the cache for these keys; read (not for editing) on a miss.
    const Tbizform &GetBizLayout(int formatId, int brandId, int siteId);

    // Sizes the item pools for the layout (the busiest row's counts per kind).
    void addcontrolstoband(const Tbizform &layout);
    int LabelPool() const { return m_labels; }
    int ShapePool() const { return m_shapes; }
    int ImagePool() const { return m_images; }
    int RichTextPool() const { return m_richTexts; }

    // The rows waiting to be printed (the renderer owns them).
    QList<TSorProperty> &RowsToPrint() { return m_rows; }
    bool NoPageBreaks = false;
    // "#lap#" in a text becomes the number of pages the report laid out and "/": the
    // report engine fills it in once every page is placed (PageTotalToken).

    // Measuring in an item's font (the designer and the row engine use them).
    static int TextBlockHeight(const LabelFont &font, const QString &text);
    static void WrapLabelText(const LabelFont &font, const QString &text, int width, QString &wrapped, int &height);
    static int WidestLineWidth(const LabelFont &font, const QString &text);

    // The QR bitmap of the text; the module keeps the last one.
    QImage MakeQRBitmap(const QString &text, int encoding, int quietZone);

    // Fills one band with the next row; false after the last one or when a row cannot
    // be drawn (the report then ends).
    bool NeedData(qiro::report::TBand &band);

    // How the messages of the renderer are shown (the program's message box by default).
    static std::function<void(const QString &)> &MessageHook();

private:
    void showMessage(const QString &text);

    QPointer<TZRpcClientDBSession> m_session;
    qiro::report::TZBandReport m_report;
    TLayoutResources m_resources;
    QList<std::shared_ptr<Tbizform>> m_cache;
    QList<TSorProperty> m_rows;
    int m_rowIndex = 0;
    int m_labels = 0, m_shapes = 0, m_images = 0, m_richTexts = 0;
    QImage m_qr;
};

// Makes the session's renderer when there is none; true when it exists.
bool EnsureBizFormModul();

// The box a picture takes in a box of the given size when it keeps its aspect:
// the height (or width) shrinks, and with `center` the top (or left) moves to the
// middle. Half values round to the even neighbour.
QRect FitPictureRect(const QSize &picture, const QRect &box, bool center);

// The named picture of the session's print pictures (the server's "bmp/" folder) for
// an image of the box: the box keeps the picture's aspect (FitPictureRect) and the
// picture is returned; a null image, the box unchanged, when the name is empty, names
// no picture or there is no session.
QImage LoadQRImageFitted(const QString &pictureName, QRect &box, bool center);
