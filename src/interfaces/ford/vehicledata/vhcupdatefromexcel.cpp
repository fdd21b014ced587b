/*
 * Updates one field of many vehicles on the server from an Excel sheet, with one call per row. The
 * import button checks and reads the chosen workbook, takes the field name from its active sheet,
 * then builds a request document for each VIN and waits for the answer before going on. The
 * answers gather in the window's log, which is shown after the last row. Dates have their own
 * conversion, because a cell may hold a serial number, a real date or text. Other modules open the
 * window through a slot of the vehicle sales services, which the register function fills.
 */
#include "interfaces/ford/vehicledata/vhcupdatefromexcel.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"
#include "office/workbookfile.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "shell/texteditordialog.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Bound of the import loop: rows count from 0 and the heading row is skipped, so at most 9999
// vehicles are sent, from sheet rows 2 to 10000.
constexpr int kLastRow = 10000;

QString vuCellText(const qiro::office::WorkbookSheet &sheet, int row, int column)
{
    // A null cell and a cell without a value both read as empty text.
    const qiro::office::WorkbookCell *cell = sheet.Cell(row, column);
    return cell && cell->value.isValid() ? cell->value.toString() : QString();
}

// The day a workbook's serial number or date text stands for; the zero day for a blank.
QDateTime vuDate(const QVariant &cell)
{
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    if (!cell.isValid() || cell.toString().trimmed().isEmpty())
        return zero;
    if (cell.metaType().id() == QMetaType::QDateTime)
        return cell.toDateTime();
    if (cell.metaType().id() == QMetaType::QDate)
        return QDateTime(cell.toDate(), QTime(0, 0));
    // Numbers are tried before the text formats; a text such as 2024.01.15 does not convert to a
    // number and falls through to them.
    bool number = false;
    const double serial = cell.toDouble(&number);
    // The serial counts days and its fraction is the time of day: 45292.5 gives 2024-01-01 12:00.
    // Adding 0.5 rounds to the nearest millisecond, where the cast alone would cut off.
    if (number)
        return zero.addMSecs(qint64(serial * 86400000.0 + 0.5));
    // The whole text must fit a format, so the form with a closing dot needs its own entry.
    for (const char *format : {"yyyy.MM.dd.", "yyyy.MM.dd", "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime t = QDateTime::fromString(cell.toString().trimmed(), QLatin1String(format));
        if (t.isValid())
            return t;
    }
    // The import loop does not catch this, so an unreadable date ends the import before that row's
    // call is made.
    throw EConvertError(QStringLiteral("\"%1\" nem érvényes dátum.").arg(cell.toString()));
}

} // namespace

QVariant VhcUpdateRowRequest(const QString &field, const QString &vin, const QVariant &cell)
{
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("field"), field);
    doc.put(QStringLiteral("vin"), vin);
    // The field name must match exactly, case included. Other fields go as text, and a blank cell
    // is sent as an empty value, not left out.
    if (field == u"first_registration_date")
        doc.put(QStringLiteral("value"), vuDate(cell));
    else
        doc.put(QStringLiteral("value"), cell.isValid() ? cell.toString() : QString());
    return QVariant::fromValue(doc);
}

QString VhcUpdateLogLine(int sheetRow, const QString &vin, const QString &answer)
{
    return QStringLiteral("Line ") + QString::number(sheetRow - 1) + QStringLiteral(" : ") + QStringLiteral(", VIN = ") +
           vin + QStringLiteral("  --->  ") + answer + QStringLiteral("\r\n");
}

Tvhc_update_from_excel_frm::Tvhc_update_from_excel_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("vhc_update_from_excel_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Import")));
    e_file = new TZFilenameEdit(this);
    e_file->setObjectName(QStringLiteral("e_file"));
    e_file->Filter = QStringLiteral("Excel (*.xlsx;*.xls)|*.xlsx;*.xls|All files (*.*)|*.*");
    btn_import = new TZButton(GetLangText(0, QStringLiteral("Import")), this);
    btn_import->setObjectName(QStringLiteral("btn_import"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLangText(0, QStringLiteral("Import fájl")), this));
    row->addWidget(e_file, 1);
    row->addWidget(btn_import);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addStretch(1);
    resize(620, 110);
    connect(btn_import, &QPushButton::clicked, this, [this] { btn_importClick(); });
}

Tvhc_update_from_excel_frm::~Tvhc_update_from_excel_frm() = default;

void Tvhc_update_from_excel_frm::btn_importClick()
{
    const QString fileName = e_file->FileName().trimmed();
    // A folder's path is refused here too, as it is not a file.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        TZGlobalData::Instance()->ShowMessage(e_file->FileName() + u' ' +
                                              GetLangText(2002324, QStringLiteral("nem található!")));
        e_file->setFocus();
        return;
    }
    qiro::office::WorkbookData book;
    try {
        qiro::office::ReadWorkbookFile(fileName, book);
    } catch (const std::exception &) {
        TZGlobalData::Instance()->ShowMessage(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")));
        e_file->setFocus();
        return;
    }
    raise();
    activateWindow();
    // An active index outside the list, such as -1, falls back to the first sheet.
    const int active = book.activeSheet >= 0 && book.activeSheet < int(book.sheets.size()) ? book.activeSheet : 0;
    // Cleared after the workbook has been read, so a file that cannot be opened leaves the
    // previous log in place.
    m_log.clear();
    if (!book.sheets.empty()) {
        const qiro::office::WorkbookSheet &sheet = *book.sheets.at(size_t(active));
        const QString field = vuCellText(sheet, 0, 1);
        TZRpcClientDBSession *session = Tdata_mod::Instance()->GetAppSession();
        // A failing call ends the import; the rows sent before stay updated.
        TConnectingWindowScope wait;
        for (int r = 1; r < kLastRow; ++r) {
            const QString vin = vuCellText(sheet, r, 0);
            // A VIN of spaces also ends the list, but a VIN that is sent keeps its spaces.
            if (vin.trimmed().isEmpty())
                break;
            const qiro::office::WorkbookCell *cell = sheet.Cell(r, 1);
            const QVariant answer = session->Call(QStringLiteral("VehicleInterface.import_update_from_excel"),
                                                  {VhcUpdateRowRequest(field, vin, cell ? cell->value : QVariant())});
            // r counts from 0, so r + 1 is the row number seen in the sheet.
            m_log += VhcUpdateLogLine(r + 1, vin, JsonToStrDef(answer));
        }
    }
    ShowTextReadOnly(m_log, windowTitle());
    TZGlobalData::Instance()->ShowMessage(
        GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!")).replace(
            QLatin1String("%s"), fileName));
}

void ShowVhcUpdateFromExcel(QWidget *owner)
{
    Tvhc_update_from_excel_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

void RegisterVhcUpdateFromExcel()
{
    TVehicleSalesServices::ShowVhcUpdateFromExcelSlot() = [](QWidget *owner) { ShowVhcUpdateFromExcel(owner); };
}
