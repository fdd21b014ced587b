#include "invoicing/other/leaseplanexport.h"

#include "base/langtext.h"
#include "framework/filehelpers.h"
#include "framework/ui/globaldata.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString lpSection = QStringLiteral("VNKINI_STORE");
const QString lpKey = QStringLiteral("leaseplan_dir");

void lpMessage(const QString &text)
{
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

} // namespace

std::function<QString(QWidget *, const QString &)> &LeasePlanFolderChooser()
{
    static std::function<QString(QWidget *, const QString &)> chooser = [](QWidget *parent, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, QString(), start);
    };
    return chooser;
}

Tlease_plan_invoice_frm::Tlease_plan_invoice_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("lease_plan_invoice_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Lease Plan számla export")));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    main_dlrcodeedt = edit("main_dlrcodeedt");
    main_dlrcodeedt->setMaxLength(9);
    // The export is refused without the dealer's supplier code: it is marked as required.
    qiro::invoicing::MarkRequired(main_dlrcodeedt);
    expdiredt = edit("expdiredt");
    expdiredt->setReadOnly(true);
    e_filename = edit("e_filename");
    e_filename->setReadOnly(true);
    e_filename->setEnabled(false);
    ZButton3 = new QPushButton(GetLangText(0, QStringLiteral("Tallózás")), this);
    ZButton3->setObjectName(QStringLiteral("ZButton3"));
    ZButton3->setAutoDefault(false);
    okbtn = new QPushButton(GetLangText(1000035, QStringLiteral("Ok")), this);
    okbtn->setObjectName(QStringLiteral("okbtn"));
    okbtn->setDefault(true);
    cancelbtn = new QPushButton(GetLangText(1000036, QStringLiteral("Mégsem")), this);
    cancelbtn->setObjectName(QStringLiteral("cancelbtn"));
    cancelbtn->setAutoDefault(false);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Leaseplan szállító kód")), this), 0, 0);
    g->addWidget(main_dlrcodeedt, 0, 1);
    g->addWidget(new QLabel(GetLangText(4000858, QStringLiteral("Export könyvtár")), this), 1, 0);
    auto *folder = new QHBoxLayout;
    folder->addWidget(expdiredt, 1);
    folder->addWidget(ZButton3);
    g->addLayout(folder, 1, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Fájlnév")), this), 2, 0);
    g->addWidget(e_filename, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(520, 170);
    connect(ZButton3, &QPushButton::clicked, this, &Tlease_plan_invoice_frm::ZButton3Click);
    connect(okbtn, &QPushButton::clicked, this, &Tlease_plan_invoice_frm::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &Tlease_plan_invoice_frm::reject);
    FinishCreate();
}

void Tlease_plan_invoice_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString folder = dm ? dm->ProfileReadString(lpSection, lpKey, QString()) : QString();
    if (folder.trimmed().isEmpty()) {
        QString temp;
        Tdata_mod::GetWindowsTempDir(temp);
        expdiredt->setText(temp);
        expdiredt->setFocus();
    } else {
        expdiredt->setText(folder);
        okbtn->setFocus();
    }
}

void Tlease_plan_invoice_frm::ZButton3Click()
{
    const QString chosen = LeasePlanFolderChooser()(this, expdiredt->text());
    if (!chosen.isEmpty())
        expdiredt->setText(chosen);
}

bool Tlease_plan_invoice_frm::okbtnClick()
{
    if (main_dlrcodeedt->text().trimmed().isEmpty()) {
        lpMessage(GetLangText(0, QStringLiteral("Meg kell adni a szállíti kódot!")));
        main_dlrcodeedt->setFocus();
        return false;
    }
    QString folder = expdiredt->text().trimmed();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        lpMessage(GetLangText(1003482, QStringLiteral("A megadott könyvtár nem létezik!")));
        expdiredt->setFocus();
        return false;
    }
    cancelbtn->setEnabled(false);
    okbtn->setEnabled(false);
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    expdiredt->setText(folder);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The call's and the copy's failures reach the caller; the window then closes only
    // through its frame, as nothing here can tell how far the export went.
    const QString name = dm->GetAppSession()
                             ->Call(QStringLiteral("InvoiceDocument.write_leaseplan_invoices"),
                                    {InvoiceIds, dm->OwnSiteId()})
                             .toString();
    e_filename->setText(name);
    if (name != QLatin1String("No data found!")) {
        const QString plain = PlainFileName(name);
        if (dm->CopyServerFileToLocalDir(folder, QStringLiteral("expimp/output/"), plain)) {
            dm->GetAppSession()->GetCopy()->RemoveFromServer(QStringLiteral("expimp/output/") + plain);
            m_exported = true;
        }
    }
    cancelbtn->setEnabled(true);
    return true;
}

void Tlease_plan_invoice_frm::reject()
{
    // After an export the window ends as accepted, so that its folder is remembered and
    // the caller's list is searched again.
    if (m_exported)
        accept();
    else
        TZForm::reject();
}

bool ShowLeasePlanInvoiceExport(const QStringList &invoiceIds, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    Tlease_plan_invoice_frm form(owner ? owner : QApplication::activeWindow());
    form.main_dlrcodeedt->setText(dm->GetSysParamStr(QStringLiteral("lease_plan_supplierno")));
    form.InvoiceIds = invoiceIds.join(QLatin1Char(','));
    if (form.exec() != QDialog::Accepted)
        return false;
    dm->ProfileWriteString(lpSection, lpKey, form.expdiredt->text());
    return true;
}
