/*
 * Supplies the shared building blocks of the vehicle report windows, from the right check and the
 * brand filter to the query object and the period controls of a workbook dialog. The workbook run
 * looks up a template, lets the caller veto, fills a hidden sheet through a callback, saves it and
 * only then hands the file to the desktop. The office package chosen in the other-reports menu
 * travels through one static pointer, which report windows read when they set up their own
 * provider.
 */
#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dottemplates.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>

// Without a data module there is nothing to ask, so the answer is true. Any mode other than 2 is
// checked against the new-vehicle right.
bool CheckVhcReportRight(int mode)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm ||
           dm->CheckRight(mode == 2 ? QStringLiteral("ucar_func_report_view") : QStringLiteral("ncar_func_report_view"));
}

TZDBLookupComboBox *CreateVhcReportBrand(QWidget *parent, QLabel *&label)
{
    label = new QLabel(GetLangText(2102554, QStringLiteral("Márka")), parent);
    auto *lookup = new TZDBLookupComboBox(parent);
    lookup->setObjectName(QStringLiteral("dbc_brand"));
    lookup->SetKeyField(QStringLiteral("BRAND_ID"));
    lookup->SetListField(QStringLiteral("BRAND"));
    return lookup;
}

void BindVhcReportBrand(TZDBLookupComboBox *lookup, QLabel *label, int mode)
{
    // Used vehicles leave before any binding, so the hidden lookup gets neither a list source nor
    // a key from here.
    if (mode == 2) {
        lookup->setVisible(false);
        label->setVisible(false);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        lookup->SetListSource(base->GetSystemBrandsDS(dm ? dm->CurrentSiteId() : 0));
        if (dm && dm->CurrentBrandId() > 0)
            lookup->SetKeyValue(dm->CurrentBrandId());
    }
    lookup->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
}

void FollowMainWindowBrand(TZDBLookupComboBox *lookup, QLabel *label)
{
    TMainForm *main = TMainForm::Instance();
    if (!main)
        return;
    // isHidden() tells whether the box itself was hidden; isVisible() would also be false while
    // the main window is merely not shown.
    const bool shown = main->e_brand && !main->e_brand->isHidden();
    lookup->setVisible(shown);
    label->setVisible(shown);
}

QDate VhcReportDay(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    // A value below 1.0 holds no full day, so 0 and a bare time such as 0.5 both give an invalid
    // QDate.
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

QWidget *VhcReportOwner()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm"))
            return w;
    return QApplication::activeWindow();
}

QString RunVhcWorkbook(QWidget *owner, TZOVOfficeProvider *provider, const QString &templateCode,
                       const std::function<void(TZOVSpreadSheet &sheet)> &fill, const std::function<bool()> &before)
{
    RegisterOfficePackages();
    if (!FetchDotTemplate(templateCode, 0, 1))
        return QString();
    // Asked only after the template was found, so the user is not questioned about a run that
    // cannot start.
    if (before && !before())
        return QString();
    const TCurrentDotTemplate current = CurrentDotTemplate();
    // The file-based package writes its own form whatever the template's name says.
    const QFileInfo document(current.documentPath);
    // For the workbook-file package "list.v2.xls" becomes "list.v2.xlsx", since completeBaseName()
    // drops only the last suffix.
    const QString target = provider && provider->GetOfficeKind() == ovWorkbookFile
                               ? document.path() + u'/' + document.completeBaseName() + QStringLiteral(".xlsx")
                               : current.documentPath;
    try {
        TZOVSpreadSheet sheet(owner);
        // Declared after the sheet, so it runs before the sheet is destroyed, on the early return
        // and on an exception too. It must swallow its own exceptions, because one leaving a
        // destructor would end the program.
        const auto closeSheet = qScopeGuard([&sheet] {
            try {
                if (sheet.Active() && sheet.Office() && sheet.Office()->GetDocOpen())
                    sheet.CloseDoc(false);
                sheet.SetActive(false);
            } catch (const std::exception &) {
                // Disconnecting after a failure: nothing more to lose.
            }
        });
        sheet.SetWindowState(ovwsHidden);
        sheet.NewDoc(current.templatePath);
        if (!sheet.Office())
            return QString();
        fill(sheet);
        sheet.SaveDoc(target);
    } catch (const std::exception &e) {
        const auto *error = dynamic_cast<const Exception *>(&e);
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("Error %s with message %s")),
                              {error ? QString::fromLatin1(error->ClassName()) : QStringLiteral("Exception"),
                               QString::fromUtf8(e.what())}),
                      mtError, mbOK);
        return QString();
    }
    // The try block has ended here, so the guard has already closed and disconnected the sheet
    // before the desktop opens the file.
    GridOpenFileHook()(target);
    return target;
}

TZRpcClientDBQuery *CreateVhcReportQuery(std::unique_ptr<TZRpcClientDBQuery> &query, QObject *owner,
                                         const char *name, const QStringList &sql)
{
    // Replaces any query held before, so pointers from an earlier call become invalid. The
    // returned pointer does not own; the caller's unique_ptr does.
    query = std::make_unique<TZRpcClientDBQuery>();
    query->Name = QLatin1String(name);
    query->SetOwner(owner);
    query->SetSession(qiro::masterdata::RegisterSession());
    query->SetSql(sql);
    return query.get();
}

// The group and the button row are not placed in the window's layout here; that is left to the
// caller. Only Cancel is connected.
TVhcWorkbookControls CreateVhcWorkbookControls(QDialog *window)
{
    TVhcWorkbookControls c;
    c.grp_period = new QGroupBox(GetLangText(1004166, QStringLiteral("Időszak")), window);
    c.deDateFrom = new TZDateEdit(c.grp_period);
    c.deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    c.deDateTo = new TZDateEdit(c.grp_period);
    c.deDateTo->setObjectName(QStringLiteral("deDateTo"));
    c.btn_set_date = new TZButton(QStringLiteral("&---"), c.grp_period);
    c.btn_set_date->setObjectName(QStringLiteral("btn_set_date"));
    auto *period = new QGridLayout(c.grp_period);
    period->addWidget(new QLabel(GetLangText(1005047, QStringLiteral("Dátumtól")), c.grp_period), 0, 0);
    period->addWidget(c.deDateFrom, 0, 1);
    period->addWidget(new QLabel(GetLangText(1005048, QStringLiteral("Dátumig")), c.grp_period), 1, 0);
    period->addWidget(c.deDateTo, 1, 1);
    period->addWidget(c.btn_set_date, 0, 2);
    c.b_save = new TZButton(GetLangText(1010235, QStringLiteral("&Ok")), window);
    c.b_save->setObjectName(QStringLiteral("b_save"));
    c.b_save->setDefault(true);
    c.b_cancel = new TZButton(GetLangText(-103, QStringLiteral("Cancel")), window);
    c.b_cancel->setObjectName(QStringLiteral("b_cancel"));
    c.buttons = new QHBoxLayout;
    c.buttons->addStretch(1);
    c.buttons->addWidget(c.b_save);
    c.buttons->addWidget(c.b_cancel);
    QObject::connect(c.b_cancel, &QPushButton::clicked, window, &QDialog::reject);
    return c;
}

void ShowVhcWorkbookPeriod(const TVhcWorkbookControls &controls)
{
    // A local variable, so each call starts from this preset again and an earlier choice is not
    // remembered.
    int preset = 3; // last week
    ShowDateIntervalDialog(controls.grp_period->title().remove(u'&'), controls.deDateFrom, controls.deDateTo, preset);
}

// Returned by reference so that the menu can set and reset it. The pointer does not own the
// provider and must be cleared before that provider is destroyed.
TZOVLocalProvider *&VhcOtherReportsProvider()
{
    static TZOVLocalProvider *provider = nullptr;
    return provider;
}

void TakeVhcOtherReportsKind(TZOVLocalProvider *provider)
{
    if (provider && VhcOtherReportsProvider())
        provider->SetOfficeKind(VhcOtherReportsProvider()->GetOfficeKind());
}
