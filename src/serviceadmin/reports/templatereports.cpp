/*
 * Exports server figures into a spreadsheet template that the user names, saving it over the
 * opened file. The base form owns the window and the fixed sequence in doexport: check the name,
 * pick an office package, open the workbook, ask the subclass for outputs, call the procedure, let
 * the subclass write, then save. The two subclasses differ in where outputs go: one uses a fixed
 * table of cell addresses, the other searches the workbook for placeholder texts. Both outputs()
 * and write() get the same open sheet, and the second subclass relies on nothing being changed
 * between the two calls.
 */
#include "serviceadmin/reports/templatereports.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "serviceadmin/common/salookups.h"
#include "serviceadmin/core/templatecells.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <exception>
#include <memory>

using namespace qiro::serviceadmin;
using namespace qiro::workshop;

namespace {

// The literal is decoded as UTF-8 because the captions hold accented letters; it is the default
// text handed to GetLangText.
QLabel *trLabel(QWidget *parent, int id, const char *text)
{
    return new QLabel(GetLangText(id, QString::fromUtf8(text)), parent);
}

// The template's own form: an XLSX file (a zip) the workbook file package writes back;
// any other form needs LibreOffice.
bool trDefaultPackage(const QString &fileName, bool &fileBased)
{
    // Only the first two bytes are read, and PK is the mark that starts a zip file. A file that is
    // missing or cannot be opened also leaves fileBased false, so it takes the LibreOffice branch
    // below.
    QFile file(fileName);
    fileBased = file.open(QIODevice::ReadOnly) && file.read(2) == "PK";
    if (fileBased)
        return true;
    // Registration comes before the list is asked, and IndexOfKind is checked before
    // GetPackageByKind, so a kind that is not registered ends as a plain false.
    RegisterOfficePackages();
    TOVPackageList &list = TOVPackageList::Instance();
    TOVPackage *office = list.IndexOfKind(ovOpenOffice) >= 0 ? list.GetPackageByKind(ovOpenOffice) : nullptr;
    return office && office->IsSpreadSheetInstalled();
}

// Strips one pair of surrounding quotes, so "a.xls" in quotes becomes a.xls. The length test keeps
// a single quote character from counting as both the opening and the closing one.
QString trUnquoted(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

} // namespace

std::function<bool(const QString &, bool &)> &TServiceTemplateReportForm::TemplatePackageHook()
{
    // One object for the whole process, created at the first call and returned by reference, so an
    // assignment through the result changes the check for every later export.
    static std::function<bool(const QString &, bool &)> hook = &trDefaultPackage;
    return hook;
}

// Builds the shared part only and calls none of the virtual methods, since the subclass does not
// exist yet at this point. Row 1 of the date grid keeps columns 2 and 3 free, which
// Tfab_report_frm fills from its own constructor.
TServiceTemplateReportForm::TServiceTemplateReportForm(QWidget *owner, const char *name, int captionId,
                                                       const QString &caption, const QString &profileKey)
    : TZForm(owner), m_profileKey(profileKey)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(GetLangText(captionId, caption));
    auto *page = new QVBoxLayout(this);
    auto *file = new QHBoxLayout;
    e_filename = new TZFilenameEdit(this);
    e_filename->setObjectName(QStringLiteral("e_filename"));
    file->addWidget(trLabel(this, 1011522, "Template XLS filenév"));
    file->addWidget(e_filename, 1);
    page->addLayout(file);
    grpbDate = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), this);
    grpbDate->setObjectName(QStringLiteral("grpbDate"));
    auto *g = new QGridLayout(grpbDate);
    dattol = new TZDateEdit(grpbDate);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(grpbDate);
    datig->setObjectName(QStringLiteral("datig"));
    datig->setEnabled(false);
    ZButton14 = WsButton(grpbDate, "ZButton14", 0, QStringLiteral("&---"));
    g->addWidget(trLabel(grpbDate, 1005047, "Dátumtól"), 0, 0);
    g->addWidget(dattol, 0, 1);
    g->addWidget(trLabel(grpbDate, 1005048, "Dátumig"), 0, 2);
    g->addWidget(datig, 0, 3);
    g->addWidget(ZButton14, 0, 4);
    lb_site = trLabel(grpbDate, 1003214, "Site");
    dbc_site = new TZDBLookupComboBox(grpbDate);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    dbc_site->SetKeyField(QStringLiteral("SITE_ID"));
    dbc_site->SetListField(QStringLiteral("SITE_NAME"));
    g->addWidget(lb_site, 1, 0);
    g->addWidget(dbc_site, 1, 1);
    page->addWidget(grpbDate);
    auto *buttons = new QHBoxLayout;
    b_start = WsButton(this, "b_start", 1001140, QStringLiteral("&XLS file"));
    kilepbtn = WsButton(this, "kilepbtn", 1005009, QStringLiteral("Kilép"));
    buttons->addWidget(b_start);
    buttons->addStretch();
    buttons->addWidget(kilepbtn);
    page->addLayout(buttons);

    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_site, [base] { return base->GetSiteDS(QString(), QString(), 0); });
    dbc_site->SetKeyValue(WsSiteId() > 0 ? QVariant(WsSiteId()) : QVariant());
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
    // while a parent is not shown. Hiding the site box here does not clear its key, so doexport
    // still sends the preset site.
    const bool siteShown = main && main->e_site && !main->e_site->isHidden();
    dbc_site->setVisible(siteShown);
    lb_site->setVisible(siteShown);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        e_filename->setText(dm->ProfileReadString(QStringLiteral("XLS_FNAMES"), m_profileKey, QString()));

    connect(ZButton14, &QPushButton::clicked, this, [this] {
        int preset = 4; // the current month
        ShowDateIntervalDialog(grpbDate->title(), dattol, datig, preset, false, false);
    });
    connect(b_start, &QPushButton::clicked, this, [this] { b_startClick(); });
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 200);
}

void TServiceTemplateReportForm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The preset is applied at the first showing only; exchange returns the old flag and sets it
    // in one step, so showing the window again keeps the dates the user chose.
    if (std::exchange(m_shownOnce, true))
        return;
    ApplyDateIntervalPreset(dattol, datig, 3); // last week
    dattol->setFocus();
}

void TServiceTemplateReportForm::b_startClick()
{
    // Both buttons stay disabled during the export because its message boxes process events, and a
    // second start or a close in the middle would disturb the open workbook.
    b_start->setEnabled(false);
    kilepbtn->setEnabled(false);
    doexport();
    b_start->setEnabled(true);
    kilepbtn->setEnabled(true);
}

bool TServiceTemplateReportForm::doexport()
{
    const QString name = e_filename->text().trimmed();
    if (name.isEmpty()) {
        WsMessage(1011019, QStringLiteral("Adja meg az output XLS file nevét!"));
        e_filename->setFocus();
        return false;
    }
    // The check sees the trimmed text with its quotes still on; trUnquoted is applied only
    // afterwards, for opening the file.
    if (!TemplateNameValid(name)) {
        WsMessage(1008661, QStringLiteral("A fájl kiterjesztése nem megfelelő!"));
        e_filename->setFocus();
        return false;
    }
    const QString fileName = trUnquoted(name);
    bool fileBased = false;
    if (!TemplatePackageHook()(fileName, fileBased)) {
        WsMessage(2102228, QStringLiteral("Táblázatkezelõ program nincs telepítve. Exportálás nem lehetséges."));
        return false;
    }
    const QDate from = qiro::ToQDate(dattol->Date()), to = qiro::ToQDate(datig->Date());
    // An empty box becomes 0 here and a null input further down, so the procedure gets either a
    // positive site number or null.
    const int site = LookupValueIsEmpty(dbc_site) ? 0 : dbc_site->KeyValue().toInt();
    try {
        RegisterOfficePackages();
        // The declaration order matters: locals are destroyed in reverse, so the close guard runs
        // first, then the sheet goes, then the provider it works through.
        TZOVLocalProvider provider(this);
        provider.SetOfficeKind(fileBased ? ovWorkbookFile : ovOpenOffice);
        TZOVSpreadSheet sheet(this);
        sheet.OpenDoc(fileName);
        // Runs on success and on failure alike. Exceptions are caught inside because one leaving
        // the guard's destructor would terminate the program.
        const auto closeSheet = qScopeGuard([&sheet] {
            try {
                sheet.CloseDoc(false);
                sheet.SetActive(false);
            } catch (const std::exception &) {
                // Disconnecting after a failure: what was saved stays.
            }
        });
        QList<QPair<QString, QVariant>> inputs = {
            {QStringLiteral("fromdate"), QDateTime(from, QTime(0, 0))},
            {QStringLiteral("todate"), QDateTime(to, QTime(23, 59, 51))},
        };
        addInputs(inputs);
        inputs.append({siteParam(), site > 0 ? QVariant(site) : QVariant()});
        // outputs() is evaluated while the workbook is open and still unmodified, because a
        // subclass may read the wanted names out of its cells.
        const QVariantMap values = WsProc(procedureName(), inputs, outputs(sheet));
        write(sheet, values);
        // Reached only when the procedure and all of write() got through; an exception before this
        // point skips the save.
        sheet.SaveDoc();
    } catch (const std::exception &e) {
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                              {QStringLiteral("Exception"), QString::fromUtf8(e.what())}),
                      mtError, mbOK, mbOK, GetLangText(2102226, QStringLiteral("Exportálás sikertelen")));
        return false;
    }
    WsMessage(1011021, QStringLiteral("Az exportálás befejeződött."));
    // The name is remembered only after a successful export, and as typed, including quotes, so
    // the next window shows the same text.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ProfileWriteString(QStringLiteral("XLS_FNAMES"), m_profileKey, name);
    return true;
}

// --- body-shop statistics ----------------------------------------------------------

Tfab_report_frm::Tfab_report_frm(QWidget *owner)
    : TServiceTemplateReportForm(owner, "fab_report_frm", 1011401, QStringLiteral("Karosszéria műhely statisztika"),
                                 QStringLiteral("fab_report"))
{
    // The cast relies on the base constructor having given grpbDate a QGridLayout; changing that
    // layout's type there would break this line without a compile error.
    auto *g = static_cast<QGridLayout *>(grpbDate->layout());
    l_brand = trLabel(grpbDate, 2102554, "Márka");
    dbc_brand = new TZDBLookupComboBox(grpbDate);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_brand->SetKeyField(QStringLiteral("BRAND_ID"));
    dbc_brand->SetListField(QStringLiteral("BRAND"));
    g->addWidget(l_brand, 1, 2);
    g->addWidget(dbc_brand, 1, 3);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        SaBindLookup(dbc_brand, [base] { return base->GetSystemBrandsDS(WsSiteId()); });
    if (WsBrandId() > 0)
        dbc_brand->SetKeyValue(WsBrandId());
    SaFollowMainWindowBoxes(dbc_site, lb_site, dbc_brand, l_brand);
}

void Tfab_report_frm::addInputs(QList<QPair<QString, QVariant>> &inputs) const
{
    const int brand = LookupValueIsEmpty(dbc_brand) ? 0 : dbc_brand->KeyValue().toInt();
    inputs.append({QStringLiteral("pbrand_id"), brand > 0 ? QVariant(brand) : QVariant()});
}

QStringList Tfab_report_frm::outputs(TZOVSpreadSheet &)
{
    // The same table drives write(), so an entry added to FabReportCells is both requested from
    // the procedure and written to its address.
    QStringList names;
    for (const TFabCell &c : FabReportCells())
        names << QString::fromLatin1(c.output);
    return names;
}

void Tfab_report_frm::write(TZOVSpreadSheet &sheet, const QVariantMap &values)
{
    QString siteName, dealerCode;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        siteName = dm->OwnSiteData().name;
        dealerCode = dm->OwnSiteData().self_dealer_code;
    }
    // These four addresses are fixed by the template's layout. Without a data module the site name
    // and dealer code are written as empty texts.
    sheet.SetRangeValue(QStringLiteral("C1"), siteName);
    sheet.SetRangeValue(QStringLiteral("C2"), dealerCode);
    sheet.SetRangeValue(QStringLiteral("J4"), dattol->text());
    sheet.SetRangeValue(QStringLiteral("K4"), datig->text());
    for (const TFabCell &c : FabReportCells())
        sheet.SetRangeValue(QString::fromLatin1(c.address),
                            FormatNumberText(c.count ? QStringLiteral(",##0;-,##0") : QStringLiteral(",##0.00;-,##0.00"),
                                             values.value(QString::fromLatin1(c.output)).toDouble()));
}

// --- SUG report ----------------------------------------------------------------------

namespace {

// Every placeholder text of A1 to Z256 of every sheet, with where it stands.
struct SugCell
{
    int sheet, col, row;
    QString text;
};

// Reads 256 x 26 = 6656 cells on each sheet, row by row. It leaves the last sheet selected, so a
// caller must select a sheet again before it writes.
QList<SugCell> sugPlaceholders(TZOVSpreadSheet &sheet)
{
    QList<SugCell> cells;
    TOVAbstractSheetList *sheets = sheet.GetSheets();
    const int count = sheets ? sheets->GetCount() : 0;
    for (int s = 0; s < count; ++s) {
        sheet.SetSheetIndex(s);
        // Columns and rows count from 0: A1 is (0, 0), Z256 is (25, 255).
        for (int row = 0; row < 256; ++row)
            for (int col = 0; col < 26; ++col) {
                // The try block surrounds a single cell, so one unreadable cell does not stop the
                // scan.
                try {
                    const QString text = sheet.GetCellValue(col, row).toString();
                    if (SugPlaceholderKind(text))
                        cells.append({s, col, row, text});
                } catch (const std::exception &) {
                    // A cell that cannot be read is left as it is.
                }
            }
    }
    return cells;
}

} // namespace

Tsug_report_frm::Tsug_report_frm(QWidget *owner)
    : TServiceTemplateReportForm(owner, "sug_report_frm", 2001939, QStringLiteral("SUG report"),
                                 QStringLiteral("sug_report"))
{
}

// The brand comes from the main window's box when there is one, otherwise from the workshop data,
// and is compared in upper case. Both the brand and the locality must match for the Czech
// procedure; any other combination uses the general one.
QString Tsug_report_frm::procedureName() const
{
    TMainForm *main = TMainForm::Instance();
    const QString brand = main && main->e_brand ? main->e_brand->text().toUpper() : WsBrandName().toUpper();
    const bool czech = Tdata_mod::Instance() &&
                       Tdata_mod::Instance()->GetSysParamStr(QStringLiteral("locality_version")) == QLatin1String("CZ");
    return brand == QLatin1String("FORD") && czech ? QStringLiteral("sug_report_cz") : QStringLiteral("sug_REPORT");
}

QStringList Tsug_report_frm::outputs(TZOVSpreadSheet &sheet)
{
    // A placeholder may stand in several cells, yet its output is requested once; write() then
    // fills each of those cells.
    QStringList names;
    for (const SugCell &c : sugPlaceholders(sheet))
        if (!names.contains(c.text))
            names << c.text;
    return names;
}

void Tsug_report_frm::write(TZOVSpreadSheet &sheet, const QVariantMap &values)
{
    // The scan is repeated and finishes before the first cell is overwritten. The cells still hold
    // their placeholders at that moment, so it finds what outputs() found.
    for (const SugCell &c : sugPlaceholders(sheet)) {
        try {
            sheet.SetSheetIndex(c.sheet);
            const QVariant value = values.value(c.text);
            // Kind 'f' is written as a number with two decimals, any other kind as plain text.
            // With no value returned, the first gives a zero and the second an empty cell.
            sheet.SetCellValue(c.col, c.row,
                               SugPlaceholderKind(c.text) == 'f'
                                   ? FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), value.toDouble())
                                   : value.toString());
        } catch (const std::exception &) {
            // A cell that cannot be written is left as it is.
        }
    }
}

void ShowBodyShopReport(QWidget *owner)
{
    Tfab_report_frm form(owner ? owner : QApplication::activeWindow());
    form.ShowModal();
}

void ShowSugReport(QWidget *owner)
{
    Tsug_report_frm form(owner ? owner : QApplication::activeWindow());
    form.ShowModal();
}
