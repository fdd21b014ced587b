/*
 * Runs two Hyundai windows: a log of Siebel CRM records whose unsent rows can be given a
 * permission mark and sent, and an import that reads vehicle records from a workbook. Both reach
 * the server through hyCall and show its exceptions to the user. In the log, a search fills
 * m_rows, and toggling or sending then edits those rows in place, so the grid follows without a
 * new search. The import turns sheet rows into TVistaRecord values, sends one document for each
 * and gathers the answers in a text log. RegisterHyundaiWindows makes both windows reachable by
 * name.
 */
#include "interfaces/hyundai/hyundaiwindows.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "interfaces/importer/yrcgrid.h"
#include "interfaces/importer/yrcncarreports.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "shell/texteditordialog.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace md = qiro::masterdata;
using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

const char kSiebelLayout[] = "HYUNDAI_SIEBEL_CRM_GRID";

// Callers in this code run it inside a try block, because a failed call reaches them as an
// exception. They pass false for wait; searching, sending and importing put up the wait window
// themselves, and toggling the permission shows none.
QVariant hyCall(const char *method, const QVariantList &params, bool wait)
{
    return CallOnSession(nullptr, QLatin1String(method), params, wait);
}

// The grid's columns: the field, its caption (the English field name unless given) and
// whether it shows.
QList<md::TRegisterColumn> hySiebelColumns()
{
    struct C
    {
        const char *field, *caption;
        int textId;
        bool visible;
    };
    // The grid list keeps this order. Only aDate brings its own text id, the others pass 0 with
    // their caption, and DELETED is the one column created hidden. PDP is looked up again as a
    // column by this name: if it were renamed here, the window would still open, but without the
    // check box and the click that toggles it.
    static const C columns[] = {{"aDate", "Dátum", 1000293, true},
                                {"RONUMBER", "Munkalap", 0, true},
                                {"PDP", "Engedélyezve", 0, true},
                                {"SEND_DATE", "Küldés dátuma", 0, true},
                                {"SEND_USR_NAME", "Küldő felhasználó", 0, true},
                                {"DELETED", "Törölt", 0, false},
                                {"RESULTCODE", "Eredménykód", 0, true},
                                {"ERRORMESSAGE", "Hibaüzenet", 0, true},
                                {"LOGID", "Napló azonosító (Hyundai)", 0, true},
                                {"FIRSTNAME", "Keresztnév", 0, true},
                                {"LASTNAME", "Vezetéknév", 0, true},
                                {"EMAILADDRESS", "E-mail cím", 0, true},
                                {"MOBILEPHONE", "Mobiltelefon", 0, true},
                                {"HOMEPHONE", "Otthoni telefon", 0, true},
                                {"WORKPHONE", "Munkahelyi telefon", 0, true},
                                {"GENDER", "Nem", 0, true},
                                {"DATEOFBIRTH", "Születési dátum", 0, true},
                                {"STREETADDRESS", "Utca, házszám", 0, true},
                                {"HOUSENUMBER", "Házszám", 0, true},
                                {"POSTCODE", "Irányítószám", 0, true},
                                {"REGION", "Megye", 0, true},
                                {"CITY", "Város", 0, true},
                                {"COUNTRY", "Ország", 0, true},
                                {"MARKETINGAGREEMENT", "Marketing hozzájárulás", 0, true},
                                {"VIN", "", 0, true},
                                {"REGINUMBER", "Rendszám", 0, true},
                                {"MODELDESCRIPTION", "Modell leírás", 0, true},
                                {"RELATIONTYPE", "Kapcsolat típusa", 0, true},
                                {"SERVICETYPE", "Szerviz típus", 0, true},
                                {"DEALERCODE", "Dealer kód", 0, true},
                                {"OPENDATE", "Nyitás dátuma", 0, true},
                                {"CLOSEDATE", "Zárás dátuma", 0, true},
                                {"MAINOPCODE", "Fő művelet kód", 0, true},
                                {"MAINOPDESCRIPTION", "Fő művelet leírás", 0, true},
                                {"MILEAGETYPE", "Km-óra állás típusa", 0, true},
                                {"MILEAGE", "Km-óra állás", 0, true},
                                {"CODEKM", "Km kód", 0, true},
                                {"CPLABORHOURS", "Partner munkaóra", 0, true},
                                {"CPLABORAMOUNT", "Partner munkadíj", 0, true},
                                {"CPPARTSAMOUNT", "Partner alkatrész", 0, true},
                                {"CPMISCAMOUNT", "Partner egyéb", 0, true},
                                {"WPLABORHOURS", "Garancia munkaóra", 0, true},
                                {"WPLABORAMOUNT", "Garancia munkadíj", 0, true},
                                {"WPPARTSAMOUNT", "Garancia alkatrész", 0, true},
                                {"WPMISCAMOUNT", "Garancia egyéb", 0, true},
                                {"IPLABORHOURS", "Belső munkaóra", 0, true},
                                {"IPLABORAMOUNT", "Belső munkadíj", 0, true},
                                {"IPPARTSAMOUNT", "Belső alkatrész", 0, true},
                                {"IPMISCAMOUNT", "Belső egyéb", 0, true},
                                {"CWI", "", 0, true},
                                {"Opt_In_Marketing", "", 0, true},
                                {"Opt_In_Profiling", "", 0, true},
                                {"Opt_In_Email", "", 0, true},
                                {"Opt_In_Mail", "", 0, true},
                                {"Opt_In_Phone", "", 0, true},
                                {"Opt_In_Messenger", "", 0, true},
                                {"CONSENTUPDATEDDATE", "Hozzájárulás dátuma", 0, true}};
    QList<md::TRegisterColumn> out;
    for (const C &c : columns)
        out << YrcColumn(c.field, c.textId, c.caption, c.visible);
    return out;
}

} // namespace

Thyundai_siebel_crm_frm::Thyundai_siebel_crm_frm(QWidget *owner)
    : TYrcPeriodLogForm({"hyundai_siebel_crm_frm", 2060365, "Hyundai Siebel CRM", 1005959, "Elküldött adatok",
                         kSiebelLayout, hySiebelColumns(), "btn_send", 0, "&Küldés"},
                        owner)
{
    // The id of the send caption names the English word in the language file: id 0 above.
    btn_send = btn_action;
    // The check box is only the display: the field itself holds the letters Y and N, which the row
    // style and TogglePdp compare as text.
    if (TZcxGridDBColumn *pdp = tv->ColumnByFieldName(QStringLiteral("PDP")))
        pdp->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
    // A row without the permission stands out.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // Only an exact N is styled. A row whose PDP is empty keeps the normal look, although
        // TogglePdp treats it like N and turns it into Y.
        if (YrcRowValue(*m_rows, tv, row, "PDP").toString() == QLatin1String("N"))
            ApplyGridRowStyle(text, brush, 43, selected, tv->hasFocus());
    };
    resize(1300, 680);
    // Opened on today, as the interval dialog's first preset gives it.
    ApplyPreset(0);
    // A click anywhere in the PDP cell toggles it, not just one on the box itself.
    connect(tv, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == PdpColumn())
            TogglePdp(index.row());
    });
    connect(b_search, &QPushButton::clicked, this, [this] { b_searchClick(); });
    connect(btn_send, &QPushButton::clicked, this, [this] { btn_sendClick(); });
}

// Returns -1 when the grid has no PDP column. A clicked cell never has that index, so the mouse
// toggle then simply does nothing.
int Thyundai_siebel_crm_frm::PdpColumn() const
{
    const TZcxGridDBColumn *pdp = tv->ColumnByFieldName(QStringLiteral("PDP"));
    return pdp ? pdp->Index() : -1;
}

// A row may change until it has a send date; null and empty text both count as unsent. The row is
// a grid row, not a dataset position. An empty grid answers true, so a caller that goes on to
// touch a record must check the row count itself, as TogglePdp does.
bool Thyundai_siebel_crm_frm::RowEditable(int row) const
{
    if (YrcRowCount(*m_rows) == 0)
        return true;
    const QVariant sent = YrcRowValue(*m_rows, tv, row, "send_date");
    return sent.isNull() || sent.toString().isEmpty();
}

// The rows on screen are replaced only after a successful call: when the dates are refused or the
// server call throws, the previous result stays.
void Thyundai_siebel_crm_frm::b_searchClick()
{
    if (!DatesGiven())
        return;
    QVariant rows;
    try {
        // Scoped to the try block, so it is destroyed before the catch block opens its error
        // message.
        const TConnectingWindowScope loading(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        rows = hyCall("hyundai_siebel_crm_interface.get_report_data",
                      {PeriodDocument("psended_to", QStringLiteral("y"), QStringLiteral("n"))}, false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    ShowRows(rows);
}

// Flips the permission in the local row and then reports the new value to the server. The guards
// matter because both the mouse and the space bar lead here: with no rows, no focused row (a
// negative index) or a row already sent, nothing happens.
void Thyundai_siebel_crm_frm::TogglePdp(int row)
{
    if (YrcRowCount(*m_rows) == 0 || row < 0 || !RowEditable(row))
        return;
    // The grid row is turned into a dataset position, since sorting can make them differ. If the
    // first grid row shows the third record, row is 0 and position is 2, and SetRecNo below gets 3
    // because it counts from 1.
    const int position = tv->RowPosition(row);
    // Anything but Y becomes Y, so an empty value is switched on by the first toggle. The result
    // is kept in one variable so that the grid and the server get the same letter.
    const QString now = YrcRowValue(*m_rows, tv, row, "PDP").toString() == QLatin1String("Y")
                            ? QStringLiteral("N")
                            : QStringLiteral("Y");
    m_rows->SetRecNo(position + 1);
    m_rows->Edit();
    m_rows->FieldByName(QStringLiteral("PDP"))->SetValue(now);
    m_rows->Post();
    try {
        // The record is addressed by both record_id and wkf_id, read by dataset position and not
        // by grid row.
        hyCall("hyundai_siebel_crm_interface.set_pdp",
               {YrcDocument({{"record_id", YrcValueAt(*m_rows, position, "record_id").toInt()},
                             {"wkf_id", YrcValueAt(*m_rows, position, "wkf_id").toInt()},
                             {"pdp", now}})},
               false);
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
    // The style of the whole row depends on PDP, so the view is repainted and not just the one
    // cell.
    tv->viewport()->update();
}

// Space is taken only while the grid has the focus and is then accepted, so it goes no further.
// Other keys, and space elsewhere, go to the base form.
void Thyundai_siebel_crm_frm::keyPressEvent(QKeyEvent *event)
{
    // The space bar ticks the permission box of the current row, as a click on it does.
    if (event->key() == Qt::Key_Space && tv->hasFocus()) {
        TogglePdp(tv->FocusedRowIndex());
        event->accept();
        return;
    }
    TYrcPeriodLogForm::keyPressEvent(event);
}

// Sends the unsent rows one call at a time, in dataset order and not in the grid's sort order. An
// exception ends the run, but rows already answered keep their results. With five rows where the
// second was sent before and the call for the fourth throws, rows one and three are updated, and
// the next click starts again at row four, provided the replies for one and three carried a send
// date.
void Thyundai_siebel_crm_frm::btn_sendClick()
{
    const int count = YrcRowCount(*m_rows);
    Tfrm_Connecting *wait = ConnectingWindow();
    wait->Label2->setText(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
    wait->ZProgressBar1->setMaximum(count);
    wait->ZProgressBar1->setValue(0);
    wait->ZProgressBar1->setVisible(true);
    ShowConnectingWindow();
    // The import uses the same wait window, so its caption and progress bar are put back before it
    // is hidden. Both ways out of the loop call this, the failing one before it shows its message.
    const auto finish = [wait] {
        wait->ZProgressBar1->setVisible(false);
        wait->Label2->setText(GetLangText(1001434, QStringLiteral("Please wait!")));
        HideConnectingWindow();
    };
    try {
        for (int position = 0; position < count; ++position) {
            // The same test as RowEditable, but by dataset position, because this loop does not go
            // through grid rows.
            const QVariant sent = YrcValueAt(*m_rows, position, "send_date");
            if (sent.isNull() || sent.toString().isEmpty()) {
                const QVariant reply =
                    hyCall("hyundai_siebel_crm_interface.send_report_data",
                           {YrcDocument({{"record_id", YrcValueAt(*m_rows, position, "record_id").toInt()}})},
                           false);
                // The record is made current only after the reply is in, so a call that throws
                // leaves no row half edited.
                m_rows->SetRecNo(position + 1);
                m_rows->Edit();
                // All five result fields are written on each attempt, so the message of an earlier
                // failed try does not stay beside a newer result.
                m_rows->FieldByName(QStringLiteral("ERRORMESSAGE"))
                    ->SetValue(JsonReadStr(reply, QStringLiteral("errormessage"), QString(), true));
                m_rows->FieldByName(QStringLiteral("RESULTCODE"))
                    ->SetValue(JsonReadStr(reply, QStringLiteral("resultcode"), QString(), true));
                m_rows->FieldByName(QStringLiteral("LOGID"))
                    ->SetValue(JsonReadStr(reply, QStringLiteral("logid"), QString(), true));
                const QDateTime when =
                    JsonReadDateTime(reply, QStringLiteral("send_date"), QDateTime(), true);
                // This value decides whether the row counts as sent. Without a valid date in the
                // reply it is set to null, so the row stays open for toggling and is tried again
                // on the next send.
                m_rows->FieldByName(QStringLiteral("SEND_DATE"))
                    ->SetValue(when.isValid() ? QVariant(when) : QVariant());
                m_rows->FieldByName(QStringLiteral("SEND_USR_NAME"))
                    ->SetValue(JsonReadStr(reply, QStringLiteral("send_usr_name"), QString(), true));
                m_rows->Post();
            }
            // Skipped rows move the bar as well, so it reaches its maximum, the full row count, at
            // the end.
            wait->ZProgressBar1->setValue(position + 1);
            // Gives the progress bar a chance to repaint between two server calls.
            QApplication::processEvents();
        }
    } catch (const std::exception &e) {
        finish();
        WsShowError(this, e);
        return;
    }
    finish();
    tv->viewport()->update();
}

void ShowHyundaiSiebelCrm()
{
    // The form lives on the stack for one modal run, so each opening starts with a new one, set to
    // today again.
    Thyundai_siebel_crm_frm window(QApplication::activeWindow());
    window.ShowModal();
}

// ---- Vista import

namespace {

// Turns a cell into text without the exponent or decimals a number would otherwise pick up. An
// order number stored as the double 1234567 gives "1234567", where the default number format would
// give "1.23457e+06". Whole numbers below 1e15 are printed as integers, others with up to 15
// significant digits, so 12.5 stays "12.5". Empty cells give an empty string.
QString hyCellText(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return QString();
    if (cell.typeId() == QMetaType::Double) {
        const double d = cell.toDouble();
        return d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d))
                                                         : QString::number(d, 'g', 15);
    }
    return cell.toString();
}

// A date cell: a date, a workbook day number or a date text; invalid for anything else.
QDate hyCellDate(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return QDate();
    if (cell.typeId() == QMetaType::QDateTime)
        return cell.toDateTime().date();
    if (cell.typeId() == QMetaType::QDate)
        return cell.toDate();
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int ||
        cell.typeId() == QMetaType::LongLong) {
        // Workbook day numbers count from 30 December 1899, which matches the sheet's calendar
        // from March 1900 on. 45000 gives 15 March 2023, and 45000.75 the same day, because the
        // cast drops the time of day. Zero and negative numbers give an invalid date.
        const double serial = cell.toDouble();
        return serial > 0 ? QDate(1899, 12, 30).addDays(qint64(serial)) : QDate();
    }
    const QString t = cell.toString().trimmed();
    // Ten characters are just the ISO date, so "2024-03-05 14:30" is read with its time cut off.
    // Text in another form is then tried whole, under the current format settings.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = qiro::ScanDateText(t, TFormatSettings::Current());
    return d;
}

} // namespace

QList<TVistaRecord> VistaRecordsOf(const QList<QVariantList> &rows)
{
    QList<TVistaRecord> out;
    // Rows count from 1 as on the sheet and columns from 0, so cell(3, 0) is A3. QList::value
    // returns a default for an index out of range, so short or missing rows read as empty cells.
    const auto cell = [&rows](int row, int column) { return rows.value(row - 1).value(column); };
    // Records start on row 3 and take two rows; the last whole one within the range ends it.
    for (int r = 3; r + 1 <= 1000; r += 2) {
        // Column A of the upper row alone decides: blank text there ends the list, and anything
        // below the gap is not read. A missing VIN in the lower row does not stop it.
        if (hyCellText(cell(r, 0)).trimmed().isEmpty())
            break;
        TVistaRecord v;
        v.firstRow = r;
        // The fields are spread over both rows of the pair. For the first record the order number
        // is F4, the VIN A4, the position E3, the date E4, the set date G4 and the call-off date
        // H3.
        v.orderNum = hyCellText(cell(r + 1, 5));
        v.vin = hyCellText(cell(r + 1, 0));
        v.position = hyCellText(cell(r, 4));
        v.date = hyCellDate(cell(r + 1, 4));
        v.setDate = hyCellDate(cell(r + 1, 6));
        v.callOff = hyCellDate(cell(r, 7));
        out << v;
    }
    return out;
}

// Builds what the server gets for one record. The three texts are put in even when empty, while a
// date that could not be read is left out altogether. A record dated 5 March 2024 with no call-off
// date has "date" as "2024-03-05" and no "date_call_off" key.
QVariant VistaRecordDocument(const TVistaRecord &record)
{
    QVariant d =
        YrcDocument({{"order_num", record.orderNum}, {"vin", record.vin}, {"position", record.position}});
    for (const auto &[name, day] :
         {std::pair{"date", record.date}, std::pair{"date_call_off", record.callOff},
          std::pair{"set_date", record.setDate}})
        if (day.isValid())
            JsonPut(d, QLatin1String(name), day.toString(Qt::ISODate));
    return d;
}

Thyundai_excel_vista_import_frm::Thyundai_excel_vista_import_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("hyundai_excel_vista_import_frm"));
    setWindowTitle(GetLangText(2002652, QStringLiteral("Jármű Vista riport import")));
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    btn_import = WsButton(this, "btn_import", 0, QStringLiteral("Import"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLangText(0, QStringLiteral("Import fájl")), this));
    row->addWidget(Edit7, 1);
    row->addWidget(btn_import);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addStretch(1);
    resize(560, 120);
    connect(btn_import, &QPushButton::clicked, this, [this] { btn_importClick(); });
}

// Works in stages: check the path, open the workbook, read the range, send the records, show the
// log. Up to the open check a failure goes through refuse; after it, finish has to run on each way
// out, since it closes both the workbook and the wait window.
void Thyundai_excel_vista_import_frm::btn_importClick()
{
    const QString fileName = Edit7->text().trimmed();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        AppMessageDlg(Edit7->text() + GetLangText(2002324, QStringLiteral("nem található!")), mtWarning,
                      mbOK);
        Edit7->setFocus();
        return;
    }
    // Declared before the sheet, so the sheet is destroyed first.
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    const auto refuse = [&] {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtWarning,
                      mbOK);
        Edit7->setFocus();
        // The document may never have opened, so an error from closing it is swallowed; the user
        // has already been told that the file could not be opened.
        try {
            sheet.CloseDoc(false);
        } catch (const std::exception &) {
        }
    };
    try {
        provider.SetOfficeKind(ovWorkbookFile);
        sheet.OpenDoc(fileName);
        sheet.SetWindowState(ovwsHidden);
    } catch (const std::exception &) {
        refuse();
        return;
    }
    // An open can also fail without throwing, so the state is checked as well.
    if (!sheet.GetDocOpen()) {
        refuse();
        return;
    }
    raise();
    Tfrm_Connecting *wait = ConnectingWindow();
    wait->Label2->setText(GetLangText(1000906, QStringLiteral("Kérem várjon!")));
    ShowConnectingWindow();
    const auto finish = [&] {
        wait->Label2->setText(GetLangText(1001434, QStringLiteral("Please wait!")));
        HideConnectingWindow();
        sheet.CloseDoc(false);
    };
    // The form can run several imports while it stays open; clearing keeps the log to the latest
    // one.
    m_log.clear();
    try {
        // The whole range in one read.
        TOVAbstractSheetRange *range = sheet.GetRange(QStringLiteral("A1"), QStringLiteral("I1000"));
        const QList<QVariantList> rows = VariantArrayRows(range ? range->GetValue() : QVariant());
        // Used for the log only. A missing date appears there as 30 December 1899, day zero of the
        // workbook count, although the document sent to the server has no such key.
        const auto shown = [](const QDate &day) {
            return qiro::ShortDateTimeText(QDateTime(day.isValid() ? day : QDate(1899, 12, 30), QTime(0, 0)));
        };
        for (const TVistaRecord &v : VistaRecordsOf(rows)) {
            // Each record is its own call, in sheet order. An exception ends the loop, with the
            // earlier records already handed to the server.
            const QVariant answer =
                hyCall("VehicleInterface.import_hyundai_excel_vista", {VistaRecordDocument(v)}, false);
            // The line number is the record's upper sheet row, so it runs 3, 5, 7. The six texts
            // are filled in by one arg call, which replaces %2 to %7 in a single pass; with
            // chained calls, a "%3" inside a cell's text would be taken for a placeholder. The set
            // date is sent but not logged.
            m_log +=
                QStringLiteral(
                    "Line %1 : Order = %2, VIN = %3, Position = %4, Date = %5, Call_off = %6  --->  %7\r\n")
                    .arg(v.firstRow)
                    .arg(v.orderNum, v.vin, v.position, shown(v.date), shown(v.callOff), answer.toString());
        }
    } catch (const std::exception &e) {
        finish();
        WsShowError(this, e);
        return;
    }
    ShowTextReadOnly(m_log, windowTitle());
    finish();
    AppMessageDlg(
        FormatB(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!")),
                {Edit7->text()}),
        mtInformation, mbOK);
}

void ShowHyundaiVistaImport()
{
    Thyundai_excel_vista_import_frm window(QApplication::activeWindow());
    window.ShowModal();
}

// Must run before either window is opened by name. Each window gets two names that lead to the
// same function. The openers ignore the widget and the parameters they are handed: the form takes
// the active window as its owner, and true is returned once the modal window has closed.
void RegisterHyundaiWindows()
{
    for (const char *name : {"Open_hyundai_siebel_crm", "ShowHyundaiSiebelCrm"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            ShowHyundaiSiebelCrm();
            return true;
        });
    for (const char *name : {"Thyundai_excel_vista_import_frm", "ShowHyundaiVistaImport"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            ShowHyundaiVistaImport();
            return true;
        });
}
