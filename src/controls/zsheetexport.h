#pragma once
// The export of a grid into a new spreadsheet with a progress bar and a Stop
// button: the rows of the view's visible columns are written to a new workbook (or
// CSV file) in the temporary folder, which the desktop's spreadsheet program opens.

#include "controls/zform.h"

class QComboBox;
class QProgressBar;
class TZBitBtn;
class TZcxGridDBTableView;

class TSheet_export_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TSheet_export_frm(QWidget *owner = nullptr);

    QProgressBar *PB;
    QComboBox *ZOVChooser1; // the file kind: workbook or CSV
    TZBitBtn *CloseBtn;
    TZBitBtn *StartStopBtn;

    void SetView(TZcxGridDBTableView *view) { m_view = view; }
    void SetAutoStart(bool value) { m_autoStart = value; }
    // The file written by the last export (empty when none was).
    QString ExportedFile() const { return m_exported; }

    void StartBtnClick();
    void StopBtnClick();
    void ExporterProgressStart(int size);
    void ExporterProgressNext(int step);
    void ZFormShowModal();

private:
    TZcxGridDBTableView *m_view = nullptr;
    bool m_stopRequest = false;
    bool m_autoStart = false;
    bool m_exporting = false;
    QString m_exported;
};

// Shows the export window for the view's visible columns.
void ExportGridViewToSheet(QWidget *form, TZcxGridDBTableView *view, const QString &text);
void ShowSheetExport(QWidget *form, TZcxGridDBTableView *view, const QString &name, const QString &text, bool autoStart);
