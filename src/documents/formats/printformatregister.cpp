/*
 * Runs the modal windows that list, import and export print formats kept on the server. The
 * register loads its rows in Refresh, mirrors them in the grid in the same order, and lets
 * rowChanged turn the selected row into currentFormId and the enabled state of the buttons.
 * Editing, copying and deleting go through the header dialog or a server procedure and then reload
 * the list, with currentFormId carrying the selection across. Import uploads a local file and has
 * the server read it; export has the server write a file and then fetches it.
 */
#include "documents/formats/printformatregister.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/formats/formatdialogs.h"
#include "documents/formats/formatwidgets.h"
#include "documents/formats/reporteditor.h"
#include "documents/prefixes/prefixrules.h"
#include "documents/print/bizformmodul.h"
#include "framework/filehelpers.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Begins with "and" because Refresh appends it to a where clause that is still open and ends with
// a blank; bf is that query's alias for biz_formatum.
const char *const kDeletedLine = "and bf.befejez is null";

} // namespace

Tbizonylatfrm::Tbizonylatfrm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("bizonylatfrm"));
    setWindowTitle(GetLangText(1010171, QStringLiteral("Riportok")));
    support = Tdata_mod::Instance() && Tdata_mod::Instance()->HasSupportLevel1Role(false);
    EnsureBizFormModul();
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Típus"), QStringLiteral("Megnevezés"),
                                     QStringLiteral("Rendszer alapértelmezett"), QStringLiteral("törölt")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns at least as wide as their captions; the name takes the rest.
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->setColumnHidden(3, !support);
    b_copy = FormatButton(this, "b_copy", QStringLiteral("Más&olás"));
    b_edit = FormatButton(this, "b_edit", QStringLiteral("&Szerkesztés"));
    b_delete = FormatButton(this, "b_delete", QStringLiteral("&Törlés"));
    cb_deleted = new QCheckBox(QStringLiteral("&Törölttek is"), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    b_export = FormatButton(this, "b_export", QStringLiteral("Export"));
    b_import = FormatButton(this, "b_import", QStringLiteral("Import"));
    b_close = FormatButton(this, "b_close", QStringLiteral("&Bezárás"));
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{b_copy, b_edit, b_delete, cb_deleted, b_export, b_import})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(760, 480);
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { rowChanged(); });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] {
        if (b_edit->isEnabled())
            b_editClick();
    });
    connect(b_edit, &QPushButton::clicked, this, [this] { b_editClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_copy, &QPushButton::clicked, this, [this] { b_copyClick(); });
    connect(b_export, &QPushButton::clicked, this, [this] { b_exportClick(); });
    connect(b_import, &QPushButton::clicked, this, [this] { b_importClick(); });
    connect(cb_deleted, &QCheckBox::clicked, this, [this] { Refresh(); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    FinishCreate();
}

Tbizonylatfrm::~Tbizonylatfrm() = default;

void Tbizonylatfrm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored, and must not reload the list. On a show made by the program the id is reset to
    // 0, which Refresh does not search for, so the first row gets selected.
    if (!e->spontaneous()) {
        currentFormId = 0;
        Refresh();
    }
}

void Tbizonylatfrm::Refresh()
{
    // Filling the table can move its current cell and emit currentCellChanged. While the flag is
    // set rowChanged ignores that; otherwise currentFormId would be overwritten before the loop
    // below has looked for the format that was selected.
    m_refreshing = true;
    // User 1 gets ended formats as well, other users get rows whose befejez is null. The check box
    // can only narrow this further, so ticking it brings extra rows for user 1 alone. The two case
    // columns turn nullable fields into 'y' or 'n', which the check cells and the button rules
    // compare as text. nvl falls back to the type's own name when paramsname yields null.
    QString sql = QStringLiteral(
        "select bf.form_id, bf.bizt_id, bf.form_nev, bf.befejez, bf.system_type, "
        "nvl(paramsname('BIZ_TIPUS', :langid, bf.bizt_id), bt.bizt_nev) bizt_nev, "
        "case when bf.system_type is not null then 'y' else 'n' end systemtype, "
        "case when bf.befejez is not null then 'y' else 'n' end deleted "
        "from biz_formatum bf, biz_tipus bt where bt.bizt_id = bf.bizt_id "
        "and (:aktuser <> 1 and bf.befejez is null or :aktuser = 1 ) ");
    if (!cb_deleted->isChecked())
        sql += QLatin1String(kDeletedLine);
    // Column 6 is the type name bizt_nev, so a column inserted before it in the select list would
    // change the sort order.
    sql += QStringLiteral(" order by 6, bf.form_nev");
    const int user = Tdata_mod::Instance() ? Tdata_mod::Instance()->LoggedUserData().id : 0;
    m_rows = FormatQueryRows(FormatSession(), sql,
                             {{QStringLiteral("aktuser"), user}, {QStringLiteral("langid"), PrefixLanguageId()}});
    grid->setRowCount(int(m_rows.size()));
    int currentRow = m_rows.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariantMap &row = m_rows.at(r);
        grid->setItem(r, 0, new QTableWidgetItem(row.value(QStringLiteral("bizt_nev")).toString()));
        grid->setItem(r, 1, new QTableWidgetItem(row.value(QStringLiteral("form_nev")).toString()));
        for (int c : {2, 3}) {
            const QString key = c == 2 ? QStringLiteral("systemtype") : QStringLiteral("deleted");
            grid->setItem(r, c, FormatCheckItem(row.value(key).toString() == QLatin1String("y")));
        }
        if (currentFormId != 0 && row.value(QStringLiteral("form_id")).toInt() == currentFormId)
            currentRow = r;
    }
    grid->setCurrentCell(currentRow, 1);
    m_refreshing = false;
    rowChanged();
    grid->setFocus();
}

// Uses the grid's row number as the index into m_rows. This holds because Refresh fills both in
// the same order and sorting is not enabled in the grid; enabling it would return another format's
// data. The range check covers -1, the value for no current cell, and gives an empty map.
QVariantMap Tbizonylatfrm::CurrentRow() const
{
    const int r = grid->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows.at(r) : QVariantMap();
}

// An empty row reads as id 0 and disables edit, copy, export and delete. Deleting also needs
// systemtype 'n', with or without the support role, whereas editing a system format is refused
// later, in b_editClick, with a message.
void Tbizonylatfrm::rowChanged()
{
    if (m_refreshing)
        return;
    const QVariantMap row = CurrentRow();
    currentFormId = row.value(QStringLiteral("form_id")).toInt();
    b_delete->setEnabled(!row.isEmpty() && row.value(QStringLiteral("systemtype")).toString() == QLatin1String("n"));
    b_edit->setEnabled(!row.isEmpty());
    b_copy->setEnabled(!row.isEmpty());
    b_export->setEnabled(!row.isEmpty());
}

// The header dialog comes first and the report editor after it; cancelling the dialog ends the
// action. Refresh rereads the list in between and keeps currentFormId as long as that format is
// still listed, so the language version is resolved from the id that is valid after the dialog.
void Tbizonylatfrm::b_editClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    if (!support && row.value(QStringLiteral("systemtype")).toString() == QLatin1String("y")) {
        AppMessageDlg(GetLangText(1012059, QStringLiteral("A rendszer alapértelmezett formátumát nem módosíthatja!")),
                      mtInformation, mbOK);
        return;
    }
    // mode names the pending action before this window is passed to the header dialog: 'U' for
    // editing, 'D' for deleting a language version, 'C' for copying to a language, 'M' for copying
    // as a new format.
    mode = QLatin1Char('U');
    QString title;
    if (!EditPrintFormatHeader(this, GetLangText(1005410, QStringLiteral("Formátum módosítása")),
                               row.value(QStringLiteral("form_nev")).toString(), true, title,
                               row.value(QStringLiteral("bizt_id")).toInt()))
        return;
    titleText = title;
    Refresh();
    formLangId = ResolveBizFormLanguage(FormatSession(), currentFormId, chosenLanguage);
    ShowReportEditor(formLangId, titleText);
}

// With the support role the header dialog opens in mode 'D' for a language version. Without it the
// whole format goes to DELETE_BIZ_FORMATUM after a question whose default answer is No. The
// deleted id is then not found by Refresh, and the selection falls back to the first row.
void Tbizonylatfrm::b_deleteClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    if (support) {
        mode = QLatin1Char('D');
        QString title;
        if (EditPrintFormatHeader(this, GetLangText(1005411, QStringLiteral("Nyelvi változat törlése")),
                                  row.value(QStringLiteral("form_nev")).toString(), false, title,
                                  row.value(QStringLiteral("bizt_id")).toInt()))
            Refresh();
        return;
    }
    if (AppMessageDlg(GetLangText(1005418, QStringLiteral("Biztosan törli?")), mtConfirmation, mbYes | mbNo, mbNo) !=
        mrYes)
        return;
    RunFormatProc(FormatSession(), QStringLiteral("DELETE_BIZ_FORMATUM"),
                  {{QStringLiteral("pform_id"), currentFormId}, {QStringLiteral("pcreate_exception"), 1}});
    Refresh();
}

void Tbizonylatfrm::b_copyClick()
{
    const QVariantMap row = CurrentRow();
    if (row.isEmpty())
        return;
    mode = QLatin1Char('M');
    if (support) {
        const int answer = AppMessageDlg(GetLangText(1005412, QStringLiteral("Másik nyelvre másolja? (Nem: új "
                                                                             "formátumként)")),
                                         mtConfirmation, mbYes | mbNo | mbCancel, mbYes);
        if (answer == mrCancel)
            return;
        mode = answer == mrYes ? QLatin1Char('C') : QLatin1Char('M');
    }
    const QString name = row.value(QStringLiteral("form_nev")).toString();
    QString title;
    bool ok = false;
    if (mode == QLatin1Char('C'))
        ok = EditPrintFormatHeader(this, name + QLatin1Char(' ') + GetLangText(1005413, QStringLiteral("másolása nyelvre")),
                                   name, false, title, row.value(QStringLiteral("bizt_id")).toInt());
    else
        ok = EditPrintFormatHeader(this, name + QLatin1Char(' ') + GetLangText(1005414, QStringLiteral("másolása új formátumként")),
                                   QString(), true, title, row.value(QStringLiteral("bizt_id")).toInt());
    if (ok)
        Refresh();
}

void Tbizonylatfrm::b_exportClick()
{
    ExportPrintFormat(CurrentRow().value(QStringLiteral("form_nev")).toString());
}

void Tbizonylatfrm::b_importClick()
{
    const int id = ImportPrintFormat();
    if (id != 0) {
        // Storing the new id before Refresh makes the reload select the imported format, provided
        // the query returns it.
        currentFormId = id;
        Refresh();
    }
}

// --- Import ---------------------------------------------------------------------------

Timport_print_format_frm::Timport_print_format_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("import_print_format_frm"));
    setWindowTitle(QStringLiteral("fájl formátum import"));
    e_inputfile = new QLineEdit(this);
    e_inputfile->setObjectName(QStringLiteral("e_inputfile"));
    b_browse = FormatButton(this, "b_browse", QStringLiteral("..."));
    e_format_head = new QLineEdit(this);
    e_format_head->setObjectName(QStringLiteral("e_format_head"));
    e_format_head->setReadOnly(true);
    b_import = FormatButton(this, "b_import", QStringLiteral("Import"));
    b_exit = FormatButton(this, "b_exit", QStringLiteral("Kilép"));
    auto *file = new QHBoxLayout;
    file->addWidget(e_inputfile, 1);
    file->addWidget(b_browse);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Input könyvtár"), file);
    form->addRow(QStringLiteral("Formátum név"), e_format_head);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_import);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(b_browse, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, QString(), e_inputfile->text());
        if (!f.isEmpty())
            e_inputfile->setText(f);
    });
    connect(b_import, &QPushButton::clicked, this, [this] { b_importClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, height());
    FinishCreate();
}

void Timport_print_format_frm::b_importClick()
{
    QString name = e_inputfile->text();
    // Strips a pair of surrounding quotes, as found in a pasted path: "a.txt" with its quotes has
    // 7 characters, and mid(1, 5) leaves a.txt. The minimum of 2 keeps a lone quote from counting
    // as both ends.
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2);
    if (name.isEmpty()) {
        AppMessageDlg(GetLangText(9002666, QStringLiteral("Válassza ki az import mappát!")), mtInformation, mbOK);
        return;
    }
    const QFileInfo info(name);
    if (!info.isFile()) {
        AppMessageDlg(GetLangText(2204381, QStringLiteral("A %s fájl nem található")).replace(QStringLiteral("%s"), e_inputfile->text()),
                      mtInformation, mbOK);
        return;
    }
    // The limit is inclusive: a file of exactly 16 MB passes and one byte more is refused.
    if (info.size() > MaxImportFileSize) {
        AppMessageDlg(QStringLiteral("A %1 fájl túl nagy (legfeljebb %2 MB lehet)!")
                          .arg(info.fileName())
                          .arg(MaxImportFileSize / (1024 * 1024)),
                      mtError, mbOK);
        return;
    }
    b_import->setEnabled(false);
    b_exit->setEnabled(false);
    // The destructor enables both buttons again on whichever way the function is left, including a
    // stopped upload or an exception. The success path needs it too, as the import button must be
    // pressable again to close the window.
    struct Enable
    {
        Timport_print_format_frm *w;
        ~Enable()
        {
            w->b_import->setEnabled(true);
            w->b_exit->setEnabled(true);
        }
    } enable{this};
    TZRpcClientDBSession *session = FormatSession();
    // Only the file's own name reaches the server: the import folder is the server's.
    // A copy the user stops ends the import quietly.
    if (!UploadWithCopyProgress(session, info.absoluteFilePath(), QStringLiteral("expimp/input/"), info.fileName()))
        return;
    const QVariant result = session->Call(QStringLiteral("expimp.import_print_format"), {info.fileName()});
    // Failure is reported inside the data: FORM_NEV then holds the text ERROR, and FORM_ID holds a
    // reason code instead of a form id.
    const QString formName = JsonReadStr(result, QStringLiteral("FORM_NEV"));
    const int formId = JsonReadInt(result, QStringLiteral("FORM_ID"));
    if (formName != QLatin1String("ERROR")) {
        e_format_head->setText(formName);
        importedFormId = formId;
        // Turns the import button into the closing button. The old connection must go first, or
        // the next click would import again. A connection made while a signal is being delivered
        // takes no part in that delivery, so the window stays open and the user can read the
        // format's name.
        disconnect(b_import, &QPushButton::clicked, this, nullptr);
        connect(b_import, &QPushButton::clicked, this, &QDialog::accept);
        b_import->setText(GetLangText(-30288, QStringLiteral("&Bezárás")));
        return;
    }
    if (formId == 1)
        AppMessageDlg(GetLangText(1013237, QStringLiteral("A fájl nem olvasható!")), mtError, mbOK);
    else if (formId == 2)
        AppMessageDlg(GetLangText(1013238, QStringLiteral("Hibás fájl: nem tartalmaz export/imort formátumot!")),
                      mtError, mbOK);
}

// The id is returned when the window closed as accepted, which the import button does after a
// successful import; leaving through the exit button gives 0.
int ImportPrintFormat()
{
    Timport_print_format_frm window(QApplication::activeWindow());
    return window.exec() == QDialog::Accepted ? window.importedFormId : 0;
}

// --- Export ---------------------------------------------------------------------------

Texport_print_format_frm::Texport_print_format_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("export_print_format_frm"));
    setWindowTitle(QStringLiteral("Bizonylat formátum exportálás"));
    e_outputdir = new QLineEdit(GetDocumentsPath(), this);
    e_outputdir->setObjectName(QStringLiteral("e_outputdir"));
    e_format_type = new QLineEdit(this);
    e_format_type->setObjectName(QStringLiteral("e_format_type"));
    e_format_type->setReadOnly(true);
    b_export = FormatButton(this, "b_export", QStringLiteral("Export"));
    b_cancel = FormatButton(this, "b_cancel", QStringLiteral("&Mégsem"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Cél export könyvtár"), e_outputdir);
    form->addRow(QStringLiteral("Formátum"), e_format_type);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_export);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(b_export, &QPushButton::clicked, this, [this] { b_exportClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, height());
    FinishCreate();
}

// The server writes the format named in the read-only field to a file and returns the file's name,
// which is reduced to its last part and used on both sides of the copy. An empty answer ends the
// click and leaves the window open. After the copy the local path is shown and the window closes.
void Texport_print_format_frm::b_exportClick()
{
    TZRpcClientDBSession *session = FormatSession();
    const QString name = JsonToStrDef(session->Call(QStringLiteral("expimp.export_print_format"), {e_format_type->text()}));
    if (name.isEmpty())
        return;
    // The server's name is used for the local file by its file-name part only.
    const QString plain = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // Backslashes became slashes first because QFileInfo does not split on them on every platform:
    // out\form.dat gives form.dat. A name ending in a slash leaves an empty part and .. would mean
    // the parent directory, so both are refused.
    if (plain.isEmpty() || plain == QLatin1String(".."))
        return;
    const QString local = QDir(e_outputdir->text()).filePath(plain);
    session->GetCopy()->ReadFromServer(QStringLiteral("expimp/output/") + plain, local);
    AppMessageDlg(local, mtInformation, mbOK);
    accept();
}

void ExportPrintFormat(const QString &formatName)
{
    Texport_print_format_frm window(QApplication::activeWindow());
    // The name must be in the field before exec, as the export click reads it from there and the
    // user cannot type into it.
    window.e_format_type->setText(formatName);
    window.exec();
}

void ShowPrintFormatRegister(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("form_editor")))
        return;
    Tbizonylatfrm window(owner ? owner : QApplication::activeWindow());
    window.exec();
}
