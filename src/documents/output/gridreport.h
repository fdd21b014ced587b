#pragma once
// A grid's rows as a band report: a page header on every page (left, centre and
// right parts; "[Page #]" and "[Total Pages]" in them become the page and the page
// count), the report title, the column captions, the rows with every group expanded
// (group rows as one line across), and the footer's sums. The rows are copied when
// the report is built; the grid is left as it was.

#include <QImage>
#include <QStringList>

#include <vector>

class TZcxGridDBTableView;

namespace qiro::report {
class TZBandReport;
}

struct TGridReportSetup
{
    QStringList headerLeft;   // e.g. the site's name and address lines
    QString headerCentre;     // the title
    QStringList headerRight;  // e.g. date, user, page counter
    QString reportTitle;      // above the data; empty for none
    int reportTitleSize = 12; // points
    bool landscape = true;
    // Columns stretched or shrunk to the page width; otherwise they keep their
    // widths and are shrunk only when they would not fit.
    bool fitToWidth = false;
    // The lines between the data rows (a grid shown without lines prints without them).
    bool gridLines = true;
};

// The lines of a list as they print: a picture above them (a chart; none when null), the
// column captions, widths and alignment, the rows (a group row is one text across; a
// bold row prints its cells bold, as a total) and the footer printed once after the
// last row.
struct TReportTable
{
    struct Row
    {
        bool group = false;
        bool bold = false;
        // The level of a tree's node: its first cell, whose text leads with four blanks a
        // level, prints inset by as much.
        int indent = 0;
        QStringList cells; // one per column; a group row has one text
    };
    QStringList captions;
    std::vector<int> widths; // the columns' widths on the screen
    std::vector<int> aligns; // 0 left, 1 right
    std::vector<Row> rows;
    QStringList footer; // empty: none
    QImage picture;
};

void BuildGridReport(qiro::report::TZBandReport &report, TZcxGridDBTableView *view, const TGridReportSetup &setup);
void BuildTableReport(qiro::report::TZBandReport &report, TReportTable table, const TGridReportSetup &setup);
