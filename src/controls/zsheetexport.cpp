/*
 * Copies a grid view's rows into a new spreadsheet file under the temporary folder while a modal
 * window shows progress. One button both starts and stops the run: its handler looks at
 * m_exporting, and a stop only raises m_stopRequest. The writer calls back after each step, the
 * callback moves the bar and lets pending clicks through, and its return value carries the stop
 * request back to the writer. View and auto-start must be set before the window is shown, because
 * showing it may already begin the export.
 */
#include "controls/zsheetexport.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QVBoxLayout>

namespace {

// The sheet of the view's visible columns without those hidden from customisation.
qiro::grid::SheetData keptColumns(const TZcxGridDBTableView *view, qiro::grid::SheetData sheet)
{
    // Holds positions within the sheet, not within the view: sheetColumn advances on visible
    // columns only, as the sheet is taken to have one column for each of them. With A visible, B
    // invisible, C visible but barred from customisation and D visible, kept becomes 0, 2.
    QList<int> kept;
    int sheetColumn = 0;
    for (int i = 0; i < view->ColumnCount(); ++i) {
        const TZcxGridDBColumn *column = view->GetColumn(i);
        if (!column->Visible())
            continue;
        if (column->VisibleForCustomization())
            kept << sheetColumn;
        ++sheetColumn;
    }
    if (kept.size() == sheet.captions.size())
        return sheet;
    // The bounds check lets a list be shorter than the captions; its absent entries are skipped.
    const auto pick = [&kept](const auto &list) {
        std::remove_cvref_t<decltype(list)> result;
        for (int index : kept)
            if (index < list.size())
                result << list.at(index);
        return result;
    };
    sheet.captions = pick(sheet.captions);
    sheet.numberFormats = pick(sheet.numberFormats);
    if (!sheet.footer.isEmpty())
        sheet.footer = pick(sheet.footer);
    // The new function owns copies of the old one and of kept, since it is called after this
    // function has returned. With kept 0, 2, asking for column 1 reads column 2 of the original
    // sheet.
    if (sheet.value)
        sheet.value = [value = sheet.value, kept](int row, int column) { return value(row, kept.value(column)); };
    if (sheet.text)
        sheet.text = [text = sheet.text, kept](int row, int column) { return text(row, kept.value(column)); };
    return sheet;
}

} // namespace

TSheet_export_frm::TSheet_export_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Sheet_export_frm"));
    setWindowTitle(QStringLiteral("Sheet_export_frm"));
    Language()->SetLanguageID(1011662);
    PB = new QProgressBar(this);
    PB->setObjectName(QStringLiteral("PB"));
    PB->setValue(0);
    ZOVChooser1 = new QComboBox(this);
    ZOVChooser1->setObjectName(QStringLiteral("ZOVChooser1"));
    ZOVChooser1->addItem(GetLangText(0, QStringLiteral("Excel (XLSX)")), int(qiro::grid::SheetFormat::Xlsx));
    ZOVChooser1->addItem(GetLangText(0, QStringLiteral("CSV")), int(qiro::grid::SheetFormat::Csv));
    StartStopBtn = new TZBitBtn(this);
    StartStopBtn->setObjectName(QStringLiteral("StartStopBtn"));
    StartStopBtn->Language()->SetDefCaption(QStringLiteral("Start"));
    StartStopBtn->Language()->SetLanguageID(1000380);
    QFont bold = StartStopBtn->font();
    bold.setBold(true);
    StartStopBtn->setFont(bold);
    CloseBtn = new TZBitBtn(this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->Language()->SetDefCaption(QStringLiteral("Bezárás"));
    CloseBtn->Language()->SetLanguageID(1000382);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PB);
    auto *row = new QHBoxLayout;
    row->addWidget(ZOVChooser1);
    row->addWidget(StartStopBtn);
    row->addWidget(CloseBtn);
    layout->addLayout(row);
    resize(463, 94);
    connect(StartStopBtn, &QAbstractButton::clicked, this, [this] {
        if (m_exporting)
            StopBtnClick();
        else
            StartBtnClick();
    });
    connect(CloseBtn, &QAbstractButton::clicked, this, [this] { done(QDialog::Rejected); });
    OnShowModal = [this](QObject *) { ZFormShowModal(); };
    FinishCreate();
}

void TSheet_export_frm::ZFormShowModal()
{
    // Going through click() takes the same path as a user's press, so m_exporting is respected
    // here too.
    if (m_autoStart)
        StartStopBtn->click();
}

void TSheet_export_frm::StopBtnClick()
{
    // Nothing is interrupted here; the writer learns of the request when its next progress call
    // returns false.
    m_stopRequest = true;
}

void TSheet_export_frm::ExporterProgressStart(int size)
{
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty sheet gets a maximum
    // of 1.
    PB->setRange(0, std::max(size, 1));
    PB->setValue(0);
}

void TSheet_export_frm::ExporterProgressNext(int step)
{
    // QProgressBar ignores values beyond its maximum, so the sum is capped to let the last step
    // fill the bar.
    PB->setValue(std::min(PB->maximum(), PB->value() + step));
    // The Stop click is seen here.
    QApplication::processEvents();
}

void TSheet_export_frm::StartBtnClick()
{
    if (!m_view)
        return;
    const auto format = qiro::grid::SheetFormat(ZOVChooser1->currentData().toInt());
    // Events are processed in the middle of the write, so the chooser and Close are disabled to
    // keep their clicks out until it ends.
    ZOVChooser1->setEnabled(false);
    CloseBtn->setEnabled(false);
    StartStopBtn->Language()->SetLanguageID(1000381);
    StartStopBtn->Language()->SetDefCaption(QStringLiteral("Stop"));
    // Must be set before writing starts: from here on a click on the same button means Stop.
    m_exporting = true;
    m_stopRequest = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    try {
        qiro::grid::SheetData sheet = keptColumns(m_view, m_view->SheetOf(false));
        ExporterProgressStart(sheet.rowCount);
        int written = 0;
        sheet.progress = [this, &written](int step) {
            written += step;
            ExporterProgressNext(step);
            return !m_stopRequest;
        };
        // This file only reserves a unique name. It is removed when the block ends, while the
        // export goes to a second file with the extension added, such as expAb12Cd.xlsx beside
        // expAb12Cd, and that one stays for the spreadsheet program.
        QTemporaryFile temp(QDir::tempPath() + QStringLiteral("/expXXXXXX"));
        temp.setAutoRemove(true);
        if (!temp.open())
            throw ESheetExportError(temp.errorString());
        const QString fileName = temp.fileName() + (format == qiro::grid::SheetFormat::Csv ? QStringLiteral(".csv")
                                                                                             : QStringLiteral(".xlsx"));
        try {
            qiro::grid::WriteSheet(sheet, format, fileName);
        } catch (const ESheetExportError &) {
            // An error without a stop request is a real failure and goes on to the outer handler.
            // After a request, any ESheetExportError counts as the stop.
            if (!m_stopRequest)
                throw;
            // Stopped: the workbook keeps the rows written so far.
            sheet.rowCount = written;
            // m_stopRequest is still true, so the old callback would end this second pass at once.
            // If 300 of 1000 rows had been reported, the file is written again from the start with
            // rowCount 300.
            sheet.progress = nullptr;
            qiro::grid::WriteSheet(sheet, format, fileName);
        }
        // Reached only when a write has completed, so a failed run never records its own file
        // name.
        m_exported = fileName;
    } catch (const ESheetExportError &e) {
        error = e.Message();
    }
    // Success, stop and ESheetExportError all arrive here, so the controls and the cursor are
    // restored in one place, before a message box can appear.
    StartStopBtn->Language()->SetLanguageID(1000380);
    StartStopBtn->Language()->SetDefCaption(QStringLiteral("Start"));
    ZOVChooser1->setEnabled(true);
    CloseBtn->setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
    m_exporting = false;
    // Once Stop was pressed, even a failure of the second write stays silent.
    if (!error.isEmpty() && !m_stopRequest) {
        const QString text =
            GetLangText(4000161, QStringLiteral("Dokumentum generálás külső Office alkalmazásban sikertelen!")) +
            QStringLiteral("\r\n\r\n - ") +
            FormatB(GetLangText(2204308, QStringLiteral("Lehet, hogy az office alkalmazás zárolja a fájlt,%b   ezért "
                                                        "zárja be az office összes futó ablakát!"))) +
            QStringLiteral("\r\n - ") +
            GetLangText(2204309, QStringLiteral("Indítsa újra a Qiro2 -t, majd ismételje meg a kívánt műveletet!")) +
            QStringLiteral("\r\n\r\n") +
            QStringLiteral("Error %1 With message %2").arg(QStringLiteral("ESheetExportError"), error);
        AppMessageDlg(text, mtError, mbOK);
    }
    if (!m_exported.isEmpty() && GridOpenFileHook())
        GridOpenFileHook()(m_exported);
    // The window closes with Accepted after a reported failure as well, so the dialog result does
    // not tell whether a file was written.
    done(QDialog::Accepted);
}

void ShowSheetExport(QWidget *form, TZcxGridDBTableView *view, const QString &, const QString &, bool autoStart)
{
    // The active window becomes the owner, and form serves only when the application has none
    // active.
    TSheet_export_frm window(QApplication::activeWindow() ? QApplication::activeWindow() : form);
    window.SetView(view);
    window.SetAutoStart(autoStart);
    window.ShowModal();
}

void ExportGridViewToSheet(QWidget *form, TZcxGridDBTableView *view, const QString &text)
{
    // Without auto-start the window waits, so the user can choose the file kind before pressing
    // Start.
    ShowSheetExport(form, view, form ? form->objectName() : QString(), text, false);
}
