#pragma once
// What the PDF module (libqiro_pdf.so, see pdf/) and the program share: plain Qt types
// only, so the module needs nothing of the program and the program does not load the PDF
// libraries (and the image codecs they bring) until the first PDF is shown.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QWidget;

// A PDF document and the view that draws it, made by the module.
class IZPdfView
{
public:
    virtual ~IZPdfView() = default;
    // The widget that draws the pages one under the other, fitted to its width; owned by
    // its parent widget.
    virtual QWidget *Widget() = 0;
    // Opens the file, replacing what was shown; false when it is no readable PDF.
    virtual bool Load(const QString &fileName) = 0;
    // The title the document names for itself (empty when none).
    virtual QString Title() const = 0;
    virtual int PageCount() const = 0;
    // Page `page` (from 0) drawn at `size`, for printing.
    virtual QImage Render(int page, const QSize &size) = 0;
    // Called with the page (from 0) the view scrolled to.
    virtual void OnPageChanged(std::function<void(int page)> changed) = 0;
};

// The module's one entry point: a new view whose widget is a child of `parent`.
using TZCreatePdfView = IZPdfView *(*)(QWidget *parent);
#define QIRO_PDF_MODULE "qiro_pdf"
#define QIRO_CREATE_PDF_VIEW "QiroCreatePdfView"
