/*
 * Lets a user, or an unattended run, choose brand, file name and format and hands them to the
 * server's export job. The constructor fills the lists and restores the last choices,
 * b_exportClick checks them, starts the job and stores them again for next time. Unattended,
 * showEvent arms a short timer that presses the export button, so both modes take the same path
 * and differ only in how messages are given and how the window closes. The functions at the end
 * open the window modally and register it by name.
 */
#include "parts/orderfiles/partlistexport.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/idletimer.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>

#include <stdexcept>

namespace {

// The pause in milliseconds between showing the window and the automatic press of the export
// button.
constexpr int kPeStartDelayMs = 300;
constexpr int kPeCountdownSeconds = 30;
const QString kPeSection = QStringLiteral("VNKINI_STORE");

QString peLabel(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A lookup list into a plain combo: key and text by field name, the list's own data
// (the format's version) beside.
void peFill(QComboBox *box, TDataSource *source, const char *key, const char *name, const char *extra = nullptr)
{
    // A missing source, a closed dataset or an absent key or name field leaves the box as it was,
    // so only the blank first entry remains to choose.
    TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return;
    const TField *k = rows->FindField(QString::fromLatin1(key));
    const TField *n = rows->FindField(QString::fromLatin1(name));
    const TField *x = extra ? rows->FindField(QString::fromLatin1(extra)) : nullptr;
    for (int r = 0; k && n && r < rows->RecordCount(); ++r) {
        box->addItem(rows->ValueAt(r, n).toString(), rows->ValueAt(r, k));
        // The extra value goes under a role of its own because UserRole already holds the key;
        // b_exportClick reads it back from Qt::UserRole + 1.
        if (x)
            box->setItemData(box->count() - 1, rows->ValueAt(r, x), Qt::UserRole + 1);
    }
}

} // namespace

Tpartlist_export_frm::Tpartlist_export_frm(QWidget *owner, bool autostart) : TZForm(owner), m_autostart(autostart)
{
    SetName(QStringLiteral("partlist_export_frm"));
    setWindowTitle(peLabel(1012955, "Alkatrész árlista export"));
    p_top = new QWidget(this);
    p_top->setObjectName(QStringLiteral("p_top"));
    p_bottom = new QWidget(this);
    p_bottom->setObjectName(QStringLiteral("p_bottom"));
    dbc_brand = new QComboBox(p_top);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    e_file_name = new QLineEdit(p_top);
    e_file_name->setObjectName(QStringLiteral("e_file_name"));
    e_file_name->setMaxLength(255);
    dbc_fileformat = new QComboBox(p_top);
    dbc_fileformat->setObjectName(QStringLiteral("dbc_fileformat"));
    auto *form = new QFormLayout(p_top);
    form->addRow(peLabel(2102554, "Márka"), dbc_brand);
    form->addRow(peLabel(1101270, "Fájl név"), e_file_name);
    form->addRow(peLabel(1011008, "Export formátum"), dbc_fileformat);
    b_export = qiro::invoicing::NewButton(p_bottom, "b_export", 2204779, "Export");
    b_exit = qiro::invoicing::NewButton(p_bottom, "b_exit", 2204780, "Kilépés");
    b_export->setDefault(true);
    auto *buttons = new QHBoxLayout(p_bottom);
    buttons->addStretch(1);
    buttons->addWidget(b_export);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_top);
    layout->addWidget(p_bottom);
    startTimer = new QTimer(this);
    startTimer->setSingleShot(true);
    startTimer->setInterval(kPeStartDelayMs);
    connect(startTimer, &QTimer::timeout, this, [this] {
        // While an export runs its parent panel is disabled, which disables the button too, so a
        // late timeout cannot start a second export.
        if (b_export->isEnabled())
            b_export->click();
    });
    connect(b_export, &QPushButton::clicked, this, [this] { b_exportClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);

    Tdata_mod *dm = Tdata_mod::Instance();
    // The blank entries stand for "nothing chosen": brand 0 and an empty format code are exactly
    // what b_exportClick refuses.
    dbc_brand->addItem(QString(), 0);
    dbc_fileformat->addItem(QString(), QString());
    try {
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
            peFill(dbc_brand, lists->GetBrandDS(), "BRAND_ID", "BRAND");
            peFill(dbc_fileformat, lists->GetFileFormatDS(QStringLiteral("partlist_export"), QString()),
                   "CODE", "DESCRIPTION", "FILE_FORMAT_VERSION");
        }
    } catch (const std::exception &e) {
        // The window still opens without its lists; the export is then refused for want of a
        // brand.
        qWarning("Price-list export lists: %s", e.what());
    }
    if (dm) {
        // The session's brand goes before the stored one, which is read only when no current brand
        // is set.
        const int brand = dm->CurrentBrandId() > 0 ? dm->CurrentBrandId()
                                                   : dm->ProfileReadInteger(kPeSection, QStringLiteral("PARTLIST_EXPORT_BRAND"), 0);
        // findData gives -1 for a brand no longer listed, and max turns that into index 0, the
        // blank entry. The brand has to be selected before the two reads below, because
        // brandName() is part of their keys.
        dbc_brand->setCurrentIndex(std::max(0, dbc_brand->findData(brand)));
        e_file_name->setText(
            dm->ProfileReadString(kPeSection, QStringLiteral("PARTLIST_EXPORT_FILE_") + brandName(), QString()));
        const QString format = dm->ProfileReadString(kPeSection, QStringLiteral("PARTLIST_EXPORT_FORMAT_") + brandName(),
                                                     QStringLiteral("partlist_export"));
        dbc_fileformat->setCurrentIndex(std::max(0, dbc_fileformat->findData(format)));
    }
    FinishCreate();
}

QString Tpartlist_export_frm::brandName() const
{
    // This is the displayed text, not the id: a brand that is renamed starts with fresh stored
    // settings.
    return dbc_brand->currentText();
}

void Tpartlist_export_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not start another export. The modal test limits the automatic start to a
    // window run through exec().
    if (m_autostart && !event->spontaneous() && isModal())
        startTimer->start();
}

// Its constant false lets b_exportClick assign the result straight to done.
bool Tpartlist_export_frm::refuse(const QString &label, QWidget *control)
{
    const QString message = FormatB(GetLangText(-30089, QStringLiteral("%s required!")), {label});
    if (m_autostart)
        qWarning("Price-list export refused: %s", qPrintable(message));
    else
        AppMessageDlg(message, mtError, mbOK);
    control->setFocus();
    return false;
}

bool Tpartlist_export_frm::b_exportClick()
{
    // The idle timer is off for the length of the export, so a long job does not count as
    // inactivity. The guard below turns it on again on every way out, but not for an unattended
    // run.
    ConfigureIdleTimer(0, false);
    setResult(0);
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto restore = qScopeGuard([this, dm] {
        p_top->setEnabled(true);
        p_bottom->setEnabled(true);
        const int idle = dm ? dm->GetSysParamInt(QStringLiteral("idle_timer")) : 0;
        // The parameter is multiplied by 60000 for the timer: 10 becomes 600000. A value of 0
        // leaves the timer off.
        if (!m_autostart && idle > 0)
            ConfigureIdleTimer(idle * 60000, true);
    });
    bool done = false;
    if (dbc_brand->currentData().toInt() == 0)
        done = refuse(peLabel(2102554, "Márka"), dbc_brand);
    else if (e_file_name->text().trimmed().isEmpty())
        done = refuse(peLabel(1101270, "Fájl név"), e_file_name);
    else if (dbc_fileformat->currentData().toString().trimmed().isEmpty())
        done = refuse(peLabel(1011008, "Export formátum"), dbc_fileformat);
    else {
        p_top->setEnabled(false);
        p_bottom->setEnabled(false);
        try {
            // Unattended, an empty start slot is turned into an exception, so the run takes the
            // logged way out below.
            if (m_autostart && !TPartsServices::ShowFileFormatStartSlot())
                throw std::runtime_error("the export job cannot be started in this version");
            TFileFormatStart request;
            request.owner = this;
            request.formatCode = dbc_fileformat->currentData().toString();
            // A format without a stored version reads as 0.
            request.formatVersion = dbc_fileformat->currentData(Qt::UserRole + 1).toInt();
            request.document = QVariantMap{{QStringLiteral("brand_id"), dbc_brand->currentData().toInt()},
                                           {QStringLiteral("autostart"), m_autostart}};
            request.defaultFileName = e_file_name->text().trimmed();
            TPartsServices::ShowFileFormatStart(request);
            // Choices are remembered only once the start call has returned without an exception.
            // File name and format are kept per brand, so switching brands between sessions brings
            // back each brand's own pair.
            if (dm) {
                dm->ProfileWriteInteger(kPeSection, QStringLiteral("PARTLIST_EXPORT_BRAND"),
                                        dbc_brand->currentData().toInt());
                dm->ProfileWriteString(kPeSection, QStringLiteral("PARTLIST_EXPORT_FILE_") + brandName(),
                                       e_file_name->text().trimmed());
                dm->ProfileWriteString(kPeSection, QStringLiteral("PARTLIST_EXPORT_FORMAT_") + brandName(),
                                       request.formatCode);
            }
            done = true;
        } catch (const std::exception &e) {
            if (m_autostart)
                qWarning("Price-list export stopped: %s", e.what());
            else
                qiro::masterdata::ShowRegisterError(this, e);
        }
    }
    // An unattended window must not stay open after a refusal or an error; rejecting it makes
    // ShowPartlistExport return false.
    if (m_autostart && !done) {
        reject();
        return false;
    }
    if (done && m_autostart) {
        const QString message = GetLangText(4000363, QStringLiteral("Feldolgozás befejeződött!")) +
                                QStringLiteral("\r\n\r\n\r\n\r\n") +
                                // Text -30140 of the old language store; no new line may take an id below 1.
                                GetLangText(0, QStringLiteral("A program automatikusan bezárja önmagát a megadott "
                                                                   "idő után.")) +
                                QStringLiteral("\r\n\r\n");
        // The window accepts itself only after the countdown call reports success.
        if (TModuleOpeners::Call(this, QStringLiteral("ShowCountdownDialog"), {kPeCountdownSeconds, windowTitle(), message},
                                 QStringLiteral("invoicing")))
            accept();
    }
    return done;
}

bool ShowPartlistExport(bool autostart)
{
    Tpartlist_export_frm form(QApplication::activeWindow(), autostart);
    return form.exec() == QDialog::Accepted;
}

void RegisterPartlistExport()
{
    // The first argument chooses the unattended mode; without arguments the window opens for a
    // user.
    TModuleOpeners::Register(QStringLiteral("Tpartlist_export_frm"), [](QWidget *, const QVariantList &args) {
        return ShowPartlistExport(!args.isEmpty() && args.first().toBool());
    });
    // An attended window is never accepted by the code here and closes as rejected even after a
    // good export, so this opener reports true by itself.
    TModuleOpeners::Register(QStringLiteral("Open_partlist_export"), [](QWidget *, const QVariantList &) {
        ShowPartlistExport(false);
        return true;
    });
}
