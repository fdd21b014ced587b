/*
 * Asks for list options in a modal dialog and, in the file variant, for the name of a text file.
 * The flags passed in say which options are offered, and on OK the same variables return which
 * were ticked. The file name is typed or picked through the replaceable SaveFileChooser, and a
 * bare name is completed with the export folder when the edit gets the focus. An existing file
 * needs the user's consent through mayOverwrite, both after picking and on OK.
 */
#include "accounting/dialogs/kmlistoptions.h"

#include "accounting/dialogs/kmdialogparts.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Whether an existing file may be written over: the same question in both places, and
// No keeps the user choosing.
bool mayOverwrite(const QString &fileName)
{
    // An empty name passes without a question, as does a file that does not exist yet.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return true;
    return AppMessageDlg(GetLangText(9002126, QStringLiteral("A fájl már létezik. Felülírja?")),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

QString chooseFile(QWidget *owner, const QString &name)
{
    TZSaveDialog dialog(owner);
    dialog.SetName(QStringLiteral("savedialog"));
    dialog.setNameFilters({QStringLiteral("Tabulált text (*.txt *.csv)"), QStringLiteral("Minden (*)")});
    // Added to a name typed without a suffix, so the default name below comes back as
    // vnkini_export.txt and the overwrite question is about the completed name.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The question is asked by the program itself, as on OK.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QFileInfo info(name);
    // QFileInfo gives "." as the path of a bare name; only a name with a folder of its own moves
    // the dialog there.
    if (!info.path().isEmpty() && info.path() != QLatin1String("."))
        dialog.setDirectory(info.path());
    dialog.selectFile(info.fileName().isEmpty() ? QStringLiteral("vnkini_export") : info.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

std::function<QString(QWidget *, const QString &)> &TLista_KezdoForm::SaveFileChooser()
{
    // One chooser for the whole program, handed out by reference: assigning to it replaces the
    // save dialog for later calls until it is set back.
    static std::function<QString(QWidget *, const QString &)> chooser = &chooseFile;
    return chooser;
}

TLista_KezdoForm::TLista_KezdoForm(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("Lista_KezdoForm"));
    setWindowTitle(QStringLiteral("Lista beállítások"));
    auto *outer = new QVBoxLayout(this);
    lblPrompt = new TZLabel(QStringLiteral("Kérem, állítsa be a megfelelő paramétereket !"), this);
    KMSetCaption(lblPrompt->Language(), 9000009,
                 QStringLiteral("Kérem, állítsa be a megfelelő paramétereket !"));
    outer->addWidget(lblPrompt);
    sorvezeto = KMMakeCheckBox(this, "sorvezeto", 9000176, "&Sorvezető bekapcsolva");
    mind = KMMakeCheckBox(this, "mind", 9000750, "&Adatfelvitelt ne listázza");
    ossz = KMMakeCheckBox(this, "ossz", 9000751, "Össz&es tételt listázza");
    rchk_tabtext = KMMakeCheckBox(this, "rchk_tabtext", 9002125, "&TABulált text állomány előállítása");
    for (TZCheckBox *box : {sorvezeto, mind, ossz, rchk_tabtext})
        outer->addWidget(box);
    auto *file = new QHBoxLayout;
    Editsavefile = new TZEdit(this);
    Editsavefile->SetName(QStringLiteral("Editsavefile"));
    Editsavefile->setMinimumWidth(260);
    // Getting the focus triggers EditsavefileEnter through the filter.
    Editsavefile->installEventFilter(this);
    BtnSavefile = KMMakeButton(this, "BtnSavefile", 9000006, "---");
    file->addWidget(Editsavefile, 1);
    file->addWidget(BtnSavefile);
    outer->addLayout(file);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    bbtnOK = KMMakeButton(this, "bbtnOK", -102, "&Rendben");
    bbtnOK->setDefault(true);
    bbtnVissza = KMMakeButton(this, "bbtnVissza", 9000010, "&Vissza");
    buttons->addWidget(bbtnOK);
    buttons->addWidget(bbtnVissza);
    outer->addLayout(buttons);
    connect(rchk_tabtext, &QCheckBox::toggled, this, [this] { rchk_tabtextClick(); });
    connect(BtnSavefile, &QPushButton::clicked, this, [this] { BtnSavefileClick(); });
    connect(bbtnOK, &QPushButton::clicked, this, [this] { bbtnOKClick(); });
    connect(bbtnVissza, &QPushButton::clicked, this, [this] { reject(); });
    FinishCreate();
}

// The flags decide only whether a box is available; each box starts unticked whatever they say.
void TLista_KezdoForm::Prepare(bool lineGuide, bool noDataEntry, bool listAll, bool withFile,
                               const QString &fileName)
{
    m_withFile = withFile;
    sorvezeto->setChecked(false);
    mind->setChecked(false);
    ossz->setChecked(false);
    rchk_tabtext->setChecked(false);
    // With a file an option not offered stays visible but greyed, without one it is hidden.
    if (withFile) {
        sorvezeto->setEnabled(lineGuide);
        mind->setEnabled(noDataEntry);
        ossz->setEnabled(listAll);
        Editsavefile->setText(fileName);
        m_defaultName = fileName;
    } else {
        sorvezeto->setVisible(lineGuide);
        mind->setVisible(noDataEntry);
        ossz->setVisible(listAll);
    }
    rchk_tabtext->setVisible(withFile);
    Editsavefile->setVisible(withFile);
    BtnSavefile->setVisible(withFile);
    // Called directly because unticking a box that is already unticked emits no toggled signal,
    // and the file controls would keep their old enabled state.
    rchk_tabtextClick();
}

void TLista_KezdoForm::rchk_tabtextClick()
{
    const bool on = rchk_tabtext->isChecked();
    Editsavefile->setEnabled(on);
    BtnSavefile->setEnabled(on);
}

void TLista_KezdoForm::EditsavefileEnter()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString folder =
        dm ? dm->ProfileReadString(QStringLiteral("OPTIONS"), QStringLiteral("export_dir"), QDir::tempPath())
           : QDir::tempPath();
    // Without a usable folder the text is left as typed.
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    // With export folder D:/export, "list.txt" becomes D:/export/list.txt and an empty edit
    // D:/export/vnkini_export.txt. The result has a folder, so a later focus does not change it
    // again.
    const QString name = Editsavefile->text().trimmed();
    // A bare name goes into the export folder; a name with its own folder stays.
    if (QFileInfo(name).fileName() == name)
        Editsavefile->setText(
            QDir(folder).filePath(name.isEmpty() ? QStringLiteral("vnkini_export.txt") : name));
}

void TLista_KezdoForm::BtnSavefileClick()
{
    QString start = Editsavefile->text();
    if (start.endsWith(u'\\') || start.endsWith(u'/'))
        start += u'*';
    // Answering No opens the chooser again at the refused name. Cancelling leaves the edit
    // unchanged.
    for (;;) {
        const QString chosen = SaveFileChooser()(this, start);
        if (chosen.isEmpty())
            return;
        if (mayOverwrite(chosen)) {
            Editsavefile->setText(chosen);
            return;
        }
        start = chosen;
    }
}

void TLista_KezdoForm::bbtnOKClick()
{
    // Asked only when a file is to be written. This covers typed names; an existing file already
    // confirmed after picking is asked about once more.
    if (m_withFile && rchk_tabtext->isChecked() && !mayOverwrite(Editsavefile->text().trimmed()))
        return;
    accept();
}

// An empty result tells the caller that no text file is wanted, even if the edit still holds a
// name.
QString TLista_KezdoForm::FileName() const
{
    return m_withFile && rchk_tabtext->isChecked() ? Editsavefile->text().trimmed() : QString();
}

bool TLista_KezdoForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Editsavefile && event->type() == QEvent::FocusIn)
        EditsavefileEnter();
    return TZForm::eventFilter(watched, event);
}

bool ShowKMListOptions(QWidget *owner, bool &lineGuide, bool &noDataEntry, bool &listAll)
{
    TLista_KezdoForm dialog(owner ? owner : QApplication::activeWindow());
    dialog.Prepare(lineGuide, noDataEntry, listAll, false, QString());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // An option that was not offered had its box hidden and unticked, so it comes back false.
    lineGuide = dialog.sorvezeto->isChecked();
    noDataEntry = dialog.mind->isChecked();
    listAll = dialog.ossz->isChecked();
    return true;
}

bool ShowKMListOptionsFile(QWidget *owner, bool &lineGuide, bool &noDataEntry, bool &listAll,
                           QString &fileName)
{
    TLista_KezdoForm dialog(owner ? owner : QApplication::activeWindow());
    dialog.Prepare(lineGuide, noDataEntry, listAll, true, fileName);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    lineGuide = dialog.sorvezeto->isChecked();
    noDataEntry = dialog.mind->isChecked();
    listAll = dialog.ossz->isChecked();
    // Replaces the name passed in: with the text-file box unticked the caller's default is emptied
    // on OK, while cancelling keeps it.
    fileName = dialog.FileName();
    return true;
}
