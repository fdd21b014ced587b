#pragma once
// The print and export of any list's grid: every list window calls
// ShowGridExportPrint with its grid. The window itself belongs to the documents
// area (it prints through the report engine), which installs it at start-up; until
// then the call says the function is not available.

#include <QString>

#include <functional>

class QWidget;

struct TGridExportPrintArgs
{
    QWidget *owner = nullptr;   // the calling window: its caption is the default title
    QWidget *control = nullptr; // the grid (or its table view)
    QString title;              // page header centre and default file name
    QString reportTitle;        // printed above the data
    bool printAllowed = true;
    bool exportAllowed = true;
    QString directory;          // proposed export folder (may be empty)
    QString fileName;           // proposed export file name (empty: the title)
    int orientation = 2;        // 0 landscape, 1 portrait, else the default (landscape)
    int scaleMode = 0;          // 0 natural column widths, 1 fit to the page width
};

using GridExportPrintHandler = std::function<void(const TGridExportPrintArgs &args)>;

// The window's installer sets it; returns the previous handler.
GridExportPrintHandler SetGridExportPrintHandler(GridExportPrintHandler handler);

void ShowGridExportPrint(QWidget *owner, QWidget *control, const QString &title, const QString &reportTitle,
                         bool printAllowed, bool exportAllowed, const QString &directory = QString(),
                         const QString &fileName = QString(), int orientation = 2, int scaleMode = 0);
