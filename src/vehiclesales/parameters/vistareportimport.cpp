#include "vehiclesales/parameters/vistareportimport.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "shell/logindialog.h"
#include "shell/portalconnection.h"
#include "vehiclesales/core/vistareportrows.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace vr = qiro::vistareport;

Tnobcm_vista_import_frm::Tnobcm_vista_import_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("nobcm_vista_import_frm"));
    setWindowTitle(GetLangText(2002652, QStringLiteral("Vista riport import")));
    e_file = new TZFilenameEdit(this);
    e_file->setObjectName(QStringLiteral("e_file"));
    e_file->Filter = QStringLiteral("Excel (*.xlsx *.xls)|*.xlsx;*.xls|All files (*.*)|*.*");
    btn_import = qiro::workshop::WsButton(this, "btn_import", 0, QStringLiteral("Import"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(GetLangText(1010437, QStringLiteral("Import fájl")), this));
    row->addWidget(e_file, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_import);
    auto *main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addStretch(1);
    main->addLayout(buttons);
    resize(600, 130);
    connect(btn_import, &QPushButton::clicked, this, [this] { btn_importClick(); });
    FinishCreate();
}

Tnobcm_vista_import_frm::~Tnobcm_vista_import_frm() = default;

void Tnobcm_vista_import_frm::btn_importClick()
{
    // A short path form is a Windows notion: the name stays as typed.
    const QString fileName = e_file->text();
    if (fileName.trimmed().isEmpty() || !QFileInfo(fileName).isFile()) {
        AppMessageDlg(fileName + QLatin1Char(' ') + GetLangText(2002324, QStringLiteral("nem található!")), mtWarning,
                      mbOK);
        e_file->setFocus();
        return;
    }
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    const auto refuse = [&] {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtWarning, mbOK);
        e_file->setFocus();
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
    if (!sheet.GetDocOpen()) {
        refuse();
        return;
    }
    raise();
    Tfrm_Connecting *wait = ConnectingWindow();
    wait->Label2->setText(GetLangText(1000906, QStringLiteral("Kérem várjon!")));
    ShowConnectingWindow();
    const auto finish = [&] {
        HideConnectingWindow();
        sheet.CloseDoc(false);
    };
    const auto warn = [](const QString &message) { AppMessageDlg(message, mtWarning, mbOK); };
    try {
        TOVAbstractSheetRange *header = sheet.GetRange(QStringLiteral("A1"), QStringLiteral("CX1"));
        const QList<QVariantList> headerRows = VariantArrayRows(header ? header->GetValue() : QVariant());
        const QStringList headers = vr::VistaReportHeaders(headerRows.value(0));
        TOVAbstractSheetRange *block =
            sheet.GetRange(QStringLiteral("A1"), QStringLiteral("CX%1").arg(vr::VistaReportLastRow));
        const QList<QVariantList> rows = VariantArrayRows(block ? block->GetValue() : QVariant());
        const int orders = vr::VistaReportOrderRows(rows);
        // A row the server refuses stops the import there; the rows before it stay.
        for (int row = 1; row <= orders; ++row)
            qiro::masterdata::RunRegisterProc(QStringLiteral("INSERT_VISTAOTD_NOBCM"),
                                              vr::VistaReportRowParams(rows.at(row), headers, warn));
    } catch (const std::exception &e) {
        finish();
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    finish();
    AppMessageDlg(FormatB(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!")),
                          {e_file->text()}),
                  mtInformation, mbOK);
}

void ShowVistaReportImport()
{
    Tnobcm_vista_import_frm window(QApplication::activeWindow());
    window.ShowModal();
}
