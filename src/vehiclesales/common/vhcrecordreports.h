#pragma once
// The report prints of a vehicle-sales record (a negotiation, a test drive): the active
// templates of the record's template group for the office package in use, and the
// documents already printed for the record. Print generates a document from the chosen
// template or reopens the chosen printed one; the template administration opens on the
// group. The lists follow the office package when it changes.

#include "controls/zform.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <tuple>

class QPushButton;
class QTabWidget;
class TDataSource;
class TZDBGrid;
class TZMemTable;
class TZOVChooser;
class TZOVLocalProvider;

struct TVhcRecordReportsKind
{
    QString objectName;
    int captionId = 0;
    QString caption;
    int templateGroup = 0;
    // The printable list's last column and the select item that gives it ("" for none).
    const char *flagField = "STAND_R";
    int flagCaptionId = 2204107;
    const char *flagCaption = "Stand_R";
    QString flagItem;
    // The printed documents' statement (from the print history as ph and dot as pd) with
    // its parameters; no lines: the record has none yet.
    std::function<QPair<QStringList, QList<QPair<QString, QVariant>>>()> printed;
    // Generates a document (template code, description, 0 text 1 spreadsheet); true when done.
    std::function<bool(const QString &code, const QString &description, int kind)> print;
    std::function<void(int printHistId, const QString &templateGuid, int kind, const QString &fileName)> reprint;
    // The last column as a check box checked on this value (none: its text), and the
    // templates found by typing the start of their name.
    const char *flagCheckedValue = nullptr;
    bool searchByName = false;
};

// The documents printed for a record from its print history table (as ph) with the
// template each was printed from (as pd, one row of its guid; none when it is gone), under
// the condition on ph.
QStringList VhcRecordPrintedSql(const QString &historyTable, const QString &condition);

// The lists of a record's report prints, for every window that offers them: the grid
// columns (field, text id, caption), the rows of a statement, the active templates of a
// group for an office application (flagItem: a select item ending in ", " or ""; with
// oneRecordOnly only the templates that fill a single record), and the office kind (0 text,
// 1 spreadsheet) of the current row's template.
void AddDotReportColumns(TZDBGrid *grid, const QList<std::tuple<const char *, int, const char *>> &columns);
void LoadDotReportRows(const QStringList &sql, const QList<QPair<QString, QVariant>> &params, TZMemTable *target,
                       QObject *owner);
void LoadDotPrintableReports(TZMemTable *target, int templateGroup, int application, const QString &flagItem,
                             QObject *owner, bool oneRecordOnly = false);
int DotReportOfficeKind(TZMemTable *table);

class TfrmVhcRecordReports : public TZForm
{
    Q_OBJECT
public:
    TfrmVhcRecordReports(QWidget *owner, TVhcRecordReportsKind kind);
    ~TfrmVhcRecordReports() override;

    QTabWidget *pctrlReports;
    TZDBGrid *tvPrintableReport, *tvPrintedReport;
    TZMemTable *mdPrintableReport, *mdPrintedReport;
    QPushButton *btnPrint, *btnDotAdmin, *btnClose;
    // The window's own office package, chosen with the chooser; the application's at start.
    TZOVLocalProvider *ovLocProv = nullptr;
    TZOVChooser *ZOVChooser1 = nullptr;

    void LoadReportLists();
    void btnPrintClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TVhcRecordReportsKind m_kind;
    TDataSource *m_printable, *m_printed;
};
