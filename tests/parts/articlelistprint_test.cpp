// The demo's parts printed from the part window's list through the grid print window, as
// the counter clerk prints the price list: every page of the PDF starts with the list's
// column heads.

#include "chooserfixture.h"
#include "gridprintanswers.h"
#include "textprinters.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/documentsmodule.h"
#include "documents/output/gridexportprint.h"
#include "parts/common/partsmodule.h"
#include "parts/master/article/articleform.h"
#include "shell/moduleopeners.h"

#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;

namespace {

class ArticleListPrintTest : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }
};

} // namespace

TEST_F(ArticleListPrintTest, TheDemoPartsPrintOverSeveralPagesEachStartingWithTheColumnHeads)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    RegisterDocumentsModule();
    RegisterPartsModule();
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("cikkek.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    int rows = 0;
    QStringList heads;
    OnModal<Tarticle_frm> clerk([&](Tarticle_frm *w) {
        // Every part: the search without a part number.
        w->Esearchcode->clear();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = w->dbgrid->RowCount();
        for (int c = 0; c < w->dbgrid->VisibleColumnCount(); ++c)
            heads << w->dbgrid->VisibleColumns(c)->Caption();
        OnModal<Tfrm_cxGridExportPrint> print([](Tfrm_cxGridExportPrint *d) { EXPECT_TRUE(qiro::test::PrintFromGridWindow(d)); });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        EXPECT_TRUE(print.answered());
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    TPrinterBackend::Set(previous);
    ASSERT_TRUE(clerk.answered());
    EXPECT_EQ(rows, serverValue(QStringLiteral("select count(*) from article where deleted is null")).toInt())
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_GE(heads.size(), 2);
    ASSERT_EQ(printers.pages.size(), 1);
    const QStringList pages = printers.pages.first();
    // More than a page holds: three pages of rows, a fourth for those the repeated heads
    // pushed on.
    ASSERT_EQ(pages.size(), 4) << pages.join(QStringLiteral("\n=====\n")).toStdString();
    for (int p = 0; p < pages.size(); ++p) {
        // The page header (the site, the title, the page counter) comes first; the body's
        // first line is the line of the column heads.
        const QStringList lines = pages.at(p).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        qsizetype headLine = -1;
        for (qsizetype i = 0; i < lines.size() && headLine < 0; ++i)
            if (lines.at(i).contains(heads.at(0)) && lines.at(i).contains(heads.at(1)))
                headLine = i;
        ASSERT_GE(headLine, 0) << "page " << p + 1 << ":\n" << pages.at(p).toStdString();
        EXPECT_LE(headLine, 5) << "page " << p + 1 << " has rows before its heads:\n" << pages.at(p).toStdString();
    }
}
