/*
 * Reads callback campaigns from a workbook and sends them to the server, with one procedure call
 * per campaign head and one per VIN row. A click on the start button goes through
 * RunImportFromStart into convert, which checks the file, opens it, walks the rows in blocks and
 * closes it again. m_rows, m_written and m_stop describe a single run and are set anew before its
 * rows are read. The memo doubles as the error flag: if it is empty at the end, the window reports
 * success and closes itself.
 */
#include "interfaces/mercedes/mercedescallback.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "interfaces/common/interfacesservices.h"
#include "interfaces/mercedes/mercedesguarimport.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>

namespace {

QString cbTxt(int id, const char *text) { return GetLangText(id, QString::fromUtf8(text)); }

// A cell as text: empty for an empty, null or blank cell.
QString cellText(const VariantArray2D &cells, int row, int column)
{
    // Rows and columns count from 1; a cell past the upper bounds reads as empty. The blank test
    // trims, but the value comes back untrimmed, so callers trim what they send.
    if (row > cells.HighBound(1) || column > cells.HighBound(2))
        return QString();
    const QVariant v = cells.At(row, column);
    return v.isNull() ? QString() : v.toString().trimmed().isEmpty() ? QString() : v.toString();
}

} // namespace

Tmercedes_callback_frm::Tmercedes_callback_frm(QWidget *owner, bool smart) : TZForm(owner)
{
    setObjectName(QStringLiteral("mercedes_callback_frm"));
    setWindowTitle(qiro::mercedes::SmartCaption(cbTxt(1012278, "Visszahívás akciók import"), smart));
    const qiro::mercedes::TMercedesImportControls c =
        qiro::mercedes::BuildMercedesImportControls(this, "button1", false);
    Edit7 = c.edit7;
    Edit2 = c.edit2;
    Edit3 = c.edit3;
    Memo1 = c.memo;
    button1 = c.start;
    Button2 = c.stop;
    // The workbook is read through the window's own package: the file-based workbook
    // needs no office suite, the chooser offers the others.
    RegisterOfficePackages();
    Provider = TZOVLocalProvider::CreateForWindow(this, ovWorkbookFile);
    ZOVChooser1 = new TZOVChooser(this);
    ZOVChooser1->setObjectName(QStringLiteral("ZOVChooser1"));
    ZOVChooser1->SetProvider(Provider);
    c.buttons->insertWidget(0, ZOVChooser1);
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { m_stop = true; });
}

void Tmercedes_callback_frm::button1Click()
{
    qiro::mercedes::RunImportFromStart(this, button1, true, [this] { convert(); });
}

// repaint draws the two new lines at once instead of waiting for the event loop.
void Tmercedes_callback_frm::logRow(const QString &first, const QString &fifth, const QString &message)
{
    Memo1->appendPlainText(first + u' ' + fifth);
    Memo1->appendPlainText(message);
    Memo1->repaint();
}

void Tmercedes_callback_frm::convert()
{
    const QString fileName = Edit7->text().trimmed();
    // RunImportFromStart has already changed the caption to "Ok", which makes the next click close
    // the window. Putting the start text back lets the user correct the file name and try again.
    const auto back = [this] {
        button1->setText(GetLangText(1000380, QStringLiteral("Indítás")));
        Edit7->setFocus();
    };
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        AppMessageDlg(Edit7->text() + cbTxt(2002324, "nem található!"), mtWarning, mbOK);
        back();
        return;
    }
    TZOVSpreadSheet sheet(this);
    bool opened = false;
    // An exception and a document that did not open end in the same flag, so both give the one
    // message below.
    try {
        sheet.OpenDoc(fileName);
        sheet.SetWindowState(ovwsHidden);
        opened = sheet.GetDocOpen();
    } catch (const std::exception &) {
        opened = false;
    }
    // The workbook is closed in every case.
    const auto close = qScopeGuard([&sheet] {
        // This runs in the guard's destructor, where an escaping exception would terminate the
        // program, so a failed close is swallowed.
        try {
            sheet.CloseDoc(false);
        } catch (const std::exception &) {
        }
    });
    if (!opened) {
        AppMessageDlg(cbTxt(1012112, "A fájl megnyitása nem sikerült!"), mtWarning, mbOK);
        back();
        return;
    }
    raise();
    m_rows = m_written = 0;
    TOVAbstractSheetRange *range = sheet.GetRange(QStringLiteral("a1"), QStringLiteral("x1000"));
    // Clears a stop left from an earlier run; a null range skips the loop.
    m_stop = !range;
    QString lastCode;
    while (!m_stop) {
        const QVariant value = range->GetValue();
        const VariantArray2D cells =
            value.metaType() == QMetaType::fromType<VariantArray2D>() ? value.value<VariantArray2D>() : VariantArray2D();
        int empty = 0;
        for (int row = 1; row <= 1000 && !m_stop; ++row) {
            // True just for the first row of the first block, so later blocks start with data. The
            // heading stays in m_rows, which is why Edit2 shows m_rows - 1: a heading and two VINs
            // give 3 and show 2.
            if (m_rows == 0) {
                ++m_rows; // the heading
                continue;
            }
            const QString vin = cellText(cells, row, 1);
            if (vin.isEmpty()) {
                if (++empty == 3)
                    m_stop = true;
                continue;
            }
            empty = 0;
            const QString code = cellText(cells, row, 2);
            // A head is written whenever the code differs from the row before, so codes in the
            // order A, A, B, A write three heads. An error here is not caught in the loop and ends
            // the run, unlike a refused item.
            if (code != lastCode) {
                qiro::masterdata::RunRegisterProc(QStringLiteral("write_callback_campaign_head"),
                                                  {{QStringLiteral("pcampaign_code"), code.trimmed()},
                                                   {QStringLiteral("pdescription"), QString()}});
                lastCode = code;
            }
            try {
                // Both ends of the range get the same text, so a row covers one value: "AB12" is
                // sent as "___AB12" twice.
                const QString vinRange = QStringLiteral("___") + vin.trimmed();
                qiro::masterdata::RunRegisterProc(QStringLiteral("write_callback_campaign_item"),
                                                  {{QStringLiteral("pcampaign_code"), code.trimmed()},
                                                   {QStringLiteral("pid"), QVariant()},
                                                   {QStringLiteral("pfrom_vin"), vinRange},
                                                   {QStringLiteral("pto_vin"), vinRange}});
                Edit3->setText(QString::number(++m_written));
            } catch (const EZClientDBError &e) {
                // A refused row is logged and the loop goes on; it counts in m_rows but not in
                // m_written, which is raised after a successful call.
                logRow(vin, cellText(cells, row, 5),
                       e.ErrorCode() == -20001
                           ? cbTxt(1012150, "Az adott tartomány átfedésben vam korábban megadott tartománnyal.")
                           : e.Message());
            }
            ++m_rows;
            Edit2->setText(QString::number(m_rows - 1));
        }
        if (!m_stop)
            range->MoveRowBy(1000);
    }
    if (Memo1->toPlainText().isEmpty()) {
        AppMessageDlg(FormatB(cbTxt(2204292, "\"%s\" import fájl betöltése sikeresen befejeződött!"), {Edit7->text()}),
                      mtInformation, mbOK);
        done(mrOk);
    }
}

namespace qiro::mercedes {

void RegisterMercedesCallbackImport()
{
    qiro::mercedes::RegisterSmartImportOpener<Tmercedes_callback_frm>(QStringLiteral("Open_mercedes_callback"));
    // The campaigns come from the workbook chosen in the window, not from one order.
    TInterfacesServices::OpenMercedesCallbackWindowSlot() = [](QWidget *owner, int) {
        Tmercedes_callback_frm window(owner ? owner : QApplication::activeWindow(), false);
        window.ShowModal();
    };
}

} // namespace qiro::mercedes
