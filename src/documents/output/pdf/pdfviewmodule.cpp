// The PDF module: documents read and drawn with Qt PDF. Built as its own shared library
// and opened with the first PDF shown, because Qt PDF brings its renderer and the image
// codecs (JPEG 2000 among them) that no other window needs.

#include "documents/output/pdfviewmodule.h"

#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>

#include <memory>

namespace {

class TZQtPdfView final : public IZPdfView
{
public:
    explicit TZQtPdfView(QWidget *parent) : m_document(std::make_unique<QPdfDocument>()), m_view(new QPdfView(parent))
    {
        m_view->setDocument(m_document.get());
        // Invoice PDFs are a few pages: they render on this thread. The view's own render
        // thread is never given back by the library when the view goes.
        if (auto *renderer = m_view->findChild<QPdfPageRenderer *>())
            renderer->setRenderMode(QPdfPageRenderer::RenderMode::SingleThreaded);
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
        m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_pageChanged = QObject::connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, m_view,
                                         [this](int page) {
                                             if (m_changed)
                                                 m_changed(page);
                                         });
    }

    // The widget outlives this object (its parent deletes it): it must not call back here,
    // and the document goes first, while the view it reports to is whole (the view lets go
    // of a deleted document; a document deleted as the view's child would signal a view
    // already half gone).
    ~TZQtPdfView() override
    {
        QObject::disconnect(m_pageChanged);
        m_document.reset();
    }

    QWidget *Widget() override { return m_view; }

    bool Load(const QString &fileName) override { return m_document->load(fileName) == QPdfDocument::Error::None; }

    QString Title() const override { return m_document->metaData(QPdfDocument::MetaDataField::Title).toString(); }

    int PageCount() const override { return m_document->pageCount(); }

    QImage Render(int page, const QSize &size) override { return m_document->render(page, size); }

    void OnPageChanged(std::function<void(int)> changed) override { m_changed = std::move(changed); }

private:
    std::unique_ptr<QPdfDocument> m_document;
    QPdfView *m_view;
    QMetaObject::Connection m_pageChanged;
    std::function<void(int)> m_changed;
};

} // namespace

extern "C" Q_DECL_EXPORT IZPdfView *QiroCreatePdfView(QWidget *parent)
{
    return new TZQtPdfView(parent);
}
