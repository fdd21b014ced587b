#include "vehiclesales/vehiclereports/vhcreportcommon.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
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
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>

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

QDate VhcReportDay(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d < 1.0 ? QDate() : qiro::ToQDateTime(d).date();
}

QWidget *VhcReportOwner()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("TMainForm"))
            return w;
    return QApplication::activeWindow();
}

QString RunVhcWorkbook(QWidget *owner, TZOVLocalProvider *provider, const QString &templateCode,
                       const std::function<void(TZOVSpreadSheet &sheet)> &fill)
{
    RegisterOfficePackages();
    if (!FetchDotTemplate(templateCode, 0, 1))
        return QString();
    const TCurrentDotTemplate current = CurrentDotTemplate();
    // The file-based package writes its own form whatever the template's name says.
    const QFileInfo document(current.documentPath);
    const QString target = provider && provider->GetOfficeKind() == ovWorkbookFile
                               ? document.path() + u'/' + document.completeBaseName() + QStringLiteral(".xlsx")
                               : current.documentPath;
    try {
        TZOVSpreadSheet sheet(owner);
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
    GridOpenFileHook()(target);
    return target;
}
