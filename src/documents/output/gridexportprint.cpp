#include "documents/output/gridexportprint.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbuttons.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/exportpanels.h"
#include "documents/output/gridreport.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "framework/filehelpers.h"
#include "framework/sheetwriter.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

void gepMessage(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

void gepError(const QString &text, const QString &caption = QString())
{
    AppMessageDlg(text, mtError, mbOK, mbOK, caption);
}

QString gepArg(QString text, const QString &value)
{
    const int at = int(text.indexOf(QStringLiteral("%s")));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString gepDetail(const std::exception &e)
{
    const auto *ex = dynamic_cast<const Exception *>(&e);
    return QStringLiteral("Error %1 With message %2")
        .arg(ex ? QString::fromLatin1(ex->ClassName()) : QStringLiteral("Exception"),
             QString::fromUtf8(e.what()));
}

// The view behind a control: a grid's active table view, or the view itself.
TZcxGridDBTableView *gepViewOf(QWidget *control)
{
    if (auto *view = qobject_cast<TZcxGridDBTableView *>(control))
        return view;
    if (auto *grid = qobject_cast<TZcxGrid *>(control))
        return qobject_cast<TZcxGridDBTableView *>(grid->ActiveView());
    return nullptr;
}

// A control that is not a grid, printed or exported through a grid view made for it.
struct GepTreeTable
{
    TZMemTable table;
    TDataSource source;
    std::unique_ptr<TZcxGridDBTableView> view;
};

// The columns (caption and width) and the rows of a table shown as a grid view.
struct GepColumn
{
    QString caption;
    int width;
};

std::unique_ptr<GepTreeTable> gepTableOf(const QString &name, const QList<GepColumn> &columns,
                                         const QList<QVariantList> &rows)
{
    auto made = std::make_unique<GepTreeTable>();
    for (int c = 0; c < columns.size(); ++c)
        made->table.FieldDefs().Add(QStringLiteral("C%1").arg(c), ftString, 1000);
    made->table.Open();
    for (const QVariantList &row : rows)
        made->table.AppendRecord(row);
    made->table.First();
    made->source.SetDataSet(&made->table);
    made->view = std::make_unique<TZcxGridDBTableView>();
    made->view->setObjectName(name);
    for (int c = 0; c < columns.size(); ++c) {
        TZcxGridDBColumn *column = made->view->CreateColumn();
        column->SetFieldName(QStringLiteral("C%1").arg(c));
        column->Language()->SetDefCaption(columns[c].caption);
        column->SetWidth(columns[c].width);
    }
    made->view->SetDataSource(&made->source);
    return made;
}

// A tree printed or exported as a table: its visible columns, and its nodes as the
// tree shows them (the children of collapsed nodes left out), each name indented by
// its level.
std::unique_ptr<GepTreeTable> gepTreeTable(QTreeWidget *tree)
{
    QList<int> shown;
    QList<GepColumn> columns;
    for (int c = 0; c < tree->columnCount(); ++c) {
        if (tree->isColumnHidden(c))
            continue;
        shown << c;
        columns.append(
            {tree->headerItem() ? tree->headerItem()->text(c) : QString(), qMax(40, tree->columnWidth(c))});
    }
    QList<QVariantList> rows;
    std::function<void(QTreeWidgetItem *, int)> add = [&](QTreeWidgetItem *node, int level) {
        if (node->isHidden())
            return;
        QVariantList values;
        for (int c : std::as_const(shown))
            values << (c == shown.value(0) ? QString(level * 4, QLatin1Char(' ')) + node->text(c)
                                           : node->text(c));
        rows.append(values);
        if (!node->isExpanded())
            return;
        for (int i = 0; i < node->childCount(); ++i)
            add(node->child(i), level + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        add(tree->topLevelItem(i), 0);
    return gepTableOf(tree->objectName(), columns, rows);
}

// A plain table view (one that is not a grid, e.g. a calendar drawn by its own
// delegate) printed or exported as a table: its visible columns with their header
// captions and its visible rows with the texts its model gives.
std::unique_ptr<GepTreeTable> gepItemTable(QTableView *table)
{
    QAbstractItemModel *model = table->model();
    if (!model)
        return nullptr;
    QList<int> shown;
    QList<GepColumn> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (table->isColumnHidden(c))
            continue;
        shown << c;
        columns.append({model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                        qMax(16, table->columnWidth(c))});
    }
    QList<QVariantList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (table->isRowHidden(r))
            continue;
        QVariantList values;
        for (int c : std::as_const(shown))
            values << model->data(model->index(r, c), Qt::DisplayRole).toString();
        rows.append(values);
    }
    return gepTableOf(table->objectName(), columns, rows);
}

// The file name a title proposes: the program-wide caption suffix (user, server) left
// off and every character a file name cannot hold made a "_".
QString gepFileNameOf(QString title)
{
    const QString suffix = GetFormCaptionSuffix();
    if (!suffix.isEmpty() && title.endsWith(suffix))
        title.chop(suffix.size());
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : title)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return title.simplified();
}

// The title of a window: its caption's text in the current language.
QString gepWindowTitle(QWidget *owner)
{
    if (!owner)
        return QString();
    if (auto *form = qobject_cast<TZForm *>(owner)) {
        if (TZFormCaption *link = form->Language()) {
            const int id = link->LanguageID();
            if (id != 0 && id != -1) {
                QString text = owner->windowTitle();
                try {
                    LookupLangText(id, text);
                } catch (const std::exception &) {
                    text = owner->windowTitle();
                }
                return text;
            }
        }
    }
    return owner->windowTitle();
}

} // namespace

Tfrm_cxGridExportPrint::Tfrm_cxGridExportPrint(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_cxGridExportPrint"));
    setWindowTitle(GetLangText(1011039, QStringLiteral("Nyomtatás")));

    // The printer panel.
    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    const TPrinterPanel printerPanel =
        CreatePrinterPanel(panel, "pr_status", "pr_type", "pr_port", "pr_comment");
    cb_printers = printerPanel.printers;
    pr_status = printerPanel.status;
    pr_type = printerPanel.type;
    pr_port = printerPanel.port;
    pr_comment = printerPanel.comment;
    panel->setLayout(printerPanel.layout);
    printerPanel.layout->setContentsMargins(0, 0, 0, 0);

    // The button panel.
    panel_button = new QWidget(this);
    panel_button->setObjectName(QStringLiteral("panel_button"));
    auto button = [](QWidget *parent, const char *name, const QString &text) {
        return NamedButton<QPushButton>(parent, name, text);
    };
    b_preview = button(panel_button, "b_preview", GetLangText(1010069, QStringLiteral("&Képernyőre")));
    b_printer = button(panel_button, "b_printer", GetLangText(1010070, QStringLiteral("&Nyomtatóra")));
    b_cancel = button(panel_button, "b_cancel", GetLangText(1000149, QStringLiteral("&Mégsem")));
    auto *buttons = new QHBoxLayout(panel_button);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(b_preview);
    buttons->addWidget(b_printer);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);

    // The export panel.
    emailbtnpanel = new QWidget(this);
    emailbtnpanel->setObjectName(QStringLiteral("emailbtnpanel"));
    gb_format = new QGroupBox(GetLangText(1011008, QStringLiteral("Export format")), emailbtnpanel);
    auto radio = [](QWidget *parent, const char *name, const QString &text) {
        auto *rb = new QRadioButton(text, parent);
        rb->setObjectName(QLatin1String(name));
        return rb;
    };
    rb_xls = radio(gb_format, "rb_xls", GetLangText(0, QStringLiteral("&XLS")));
    rb_html = radio(gb_format, "rb_html", GetLangText(1011004, QStringLiteral("&HTML")));
    rb_xml = radio(gb_format, "rb_xml", GetLangText(1011005, QStringLiteral("XM&L")));
    rb_text = radio(gb_format, "rb_text", GetLangText(1011006, QStringLiteral("&Text")));
    rb_pdf = radio(gb_format, "rb_pdf", GetLangText(4300480, QStringLiteral("&PDF")));
    auto *formats = new QVBoxLayout(gb_format);
    for (QRadioButton *rb : {rb_xls, rb_html, rb_xml, rb_text, rb_pdf})
        formats->addWidget(rb);
    auto *modeBox = new QGroupBox(GetLangText(1011009, QStringLiteral("Export mód")), emailbtnpanel);
    rb_tofile = radio(modeBox, "rb_tofile", GetLangText(1011010, QStringLiteral("&File export")));
    rb_tomail = radio(modeBox, "rb_tomail", GetLangText(1011011, QStringLiteral("Em&ail export")));
    rb_tofile->setChecked(true);
    auto *modes = new QVBoxLayout(modeBox);
    modes->addWidget(rb_tofile);
    modes->addWidget(rb_tomail);

    const TExportPages pages = CreateExportPages(
        emailbtnpanel, {"e_fname", "ceEmailAddress", "ceEmailAddressButton", "eSubject", "mComment"});
    pg_export = pages.pages;
    filetab = pages.fileTab;
    mailtab = pages.mailTab;
    e_fname = pages.fileName;
    b_browse = pages.browse;
    ceEmailAddress = pages.address;
    ceEmailAddressButton = pages.chooseAddress;
    eSubject = pages.subject;
    mComment = pages.text;

    exportbtn = button(emailbtnpanel, "exportbtn", GetLangText(1011007, QStringLiteral("&Export")));
    btnExportCancel =
        button(emailbtnpanel, "btnExportCancel", GetLangText(1000149, QStringLiteral("&Mégsem")));
    auto *side = new QVBoxLayout;
    side->addWidget(gb_format);
    side->addWidget(modeBox);
    side->addStretch(1);
    auto *exportButtons = new QHBoxLayout;
    exportButtons->addStretch(1);
    exportButtons->addWidget(exportbtn);
    exportButtons->addWidget(btnExportCancel);
    auto *exportGrid = new QGridLayout(emailbtnpanel);
    exportGrid->setContentsMargins(0, 0, 0, 0);
    exportGrid->addWidget(pg_export, 0, 0);
    exportGrid->addLayout(side, 0, 1);
    exportGrid->addLayout(exportButtons, 1, 0, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(panel_button);
    layout->addWidget(emailbtnpanel);

    connect(cb_printers, &QComboBox::currentIndexChanged, this, [this] { cb_printersClick(); });
    connect(b_printer, &QPushButton::clicked, this, [this] { b_printerClick(); });
    connect(b_preview, &QPushButton::clicked, this, [this] { b_previewClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(btnExportCancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(exportbtn, &QPushButton::clicked, this, [this] { exportbtnClick(); });
    connect(rb_tofile, &QRadioButton::clicked, this, [this] { rb_tofileClick(); });
    connect(rb_tomail, &QRadioButton::clicked, this, [this] { rb_tomailClick(); });
    for (QRadioButton *rb : {rb_xls, rb_html, rb_xml, rb_text, rb_pdf})
        connect(rb, &QRadioButton::clicked, this, [this] { rbExportTypeClick(); });
    connect(b_browse, &QPushButton::clicked, this, [this] { b_browseClick(); });
    connect(ceEmailAddressButton, &QToolButton::clicked, this, [this] { ceEmailAddressButtonClick(); });
    FinishCreate();
}

Tfrm_cxGridExportPrint::~Tfrm_cxGridExportPrint() = default;

void Tfrm_cxGridExportPrint::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (!panel_button->isHidden() && b_printer->isDefault() && b_printer->isEnabled())
        b_printer->setFocus();
    else if (!panel_button->isHidden() && b_preview->isEnabled())
        b_preview->setFocus();
    else if (e_fname->text().isEmpty() && !emailbtnpanel->isHidden())
        e_fname->setFocus();
    else
        exportbtn->setFocus();
}

void Tfrm_cxGridExportPrint::FillPrinterList()
{
    TPrinterBackend &backend = TPrinterBackend::Current();
    ::FillPrinterList(cb_printers, backend.Printers(), backend.DefaultPrinter());
}

void Tfrm_cxGridExportPrint::cb_printersClick()
{
    const bool ready = ShowPrinterState({cb_printers, pr_status, pr_type, pr_port, pr_comment, nullptr});
    b_printer->setEnabled(ready);
    b_preview->setEnabled(ready);
}

bool Tfrm_cxGridExportPrint::b_printerClick()
{
    if (!b_printer->isEnabled() || panel_button->isHidden())
        return false;
    if (report.Title.isEmpty())
        report.Title = PrintJobTitle(this);
    try {
        TPrinterBackend::Current().Print(report, cb_printers->currentText());
    } catch (const std::exception &e) {
        gepError(GetLangText(4000823, QStringLiteral("Nyomtatás sikertelen!")) + QStringLiteral("\n\r") +
                 gepDetail(e));
        return false;
    }
    done(QDialog::Accepted);
    return true;
}

bool Tfrm_cxGridExportPrint::b_previewClick()
{
    if (!b_preview->isEnabled() || panel_button->isHidden())
        return false;
    try {
        if (report.Title.isEmpty())
            report.Title = PrintJobTitle(this);
        TZReportPreview preview(report, this, cb_printers->currentText());
        preview.exec();
    } catch (const std::exception &e) {
        gepError(GetLangText(4000822, QStringLiteral("Nyomtatási előnézet létrehozása sikertelen!")) +
                 QStringLiteral("\n\r") + gepDetail(e));
        return false;
    }
    done(QDialog::Accepted);
    return true;
}

void Tfrm_cxGridExportPrint::b_cancelClick()
{
    done(QDialog::Accepted);
}

QString Tfrm_cxGridExportPrint::CheckedExtension() const
{
    if (rb_xls->isChecked())
        return QStringLiteral("xlsx");
    if (rb_html->isChecked())
        return QStringLiteral("html");
    if (rb_xml->isChecked())
        return QStringLiteral("xml");
    if (rb_text->isChecked())
        return QStringLiteral("txt");
    if (rb_pdf->isChecked())
        return QStringLiteral("pdf");
    return QString();
}

namespace {

QString gepProfileSection(const QString &extension)
{
    if (extension == QLatin1String("xlsx"))
        return QStringLiteral("XLS_FNAMES");
    if (extension == QLatin1String("txt"))
        return QStringLiteral("TEXT_FNAMES");
    return extension.toUpper() + QStringLiteral("_FNAMES");
}

QString gepFilter(const QString &extension)
{
    if (extension == QLatin1String("xlsx"))
        return QStringLiteral("XLS files (*.xlsx)");
    if (extension == QLatin1String("txt"))
        return QStringLiteral("TEXT files (*.txt)");
    return QStringLiteral("%1 files (*.%2)").arg(extension.toUpper(), extension);
}

} // namespace

QString Tfrm_cxGridExportPrint::ExportFileName(const QString &name, const QString &extension)
{
    QStringList kept{QLatin1Char('.') + extension};
    if (extension == QLatin1String("html"))
        kept << QStringLiteral(".htm");
    for (const QString &suffix : kept) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return name;
    }
    return name + QLatin1Char('.') + extension;
}

QString Tfrm_cxGridExportPrint::NormalizeExportFileName(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\')))
        return trimmed;
    return QDir(GetDocumentsPath()).filePath(trimmed);
}

void Tfrm_cxGridExportPrint::rbExportTypeClick()
{
    if (rb_tomail->isChecked())
        rb_tomailClick();
    else
        rb_tofileClick();
}

void Tfrm_cxGridExportPrint::rb_tofileClick()
{
    pg_export->setCurrentWidget(filetab);
    const QString extension = CheckedExtension();
    if (extension.isEmpty())
        return;
    QString name = e_fname->text();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            name = dm->ProfileReadString(gepProfileSection(extension), ownerName, name);
        } catch (const std::exception &) {
            // Without the profile the proposal stays.
        }
    }
    if (!name.trimmed().isEmpty()) {
        const QString folder = QFileInfo(NormalizeExportFileName(name)).absolutePath();
        if (!QDir(folder).exists())
            name.clear();
    }
    e_fname->setText(NormalizeExportFileName(name));
}

void Tfrm_cxGridExportPrint::rb_tomailClick()
{
    pg_export->setCurrentWidget(mailtab);
    ceEmailAddress->setFocus();
}

void Tfrm_cxGridExportPrint::b_browseClick()
{
    const QString extension = CheckedExtension();
    QString start = e_fname->text().trimmed();
    if (!start.isEmpty() && !QFileInfo(start).absoluteDir().exists())
        start = QFileInfo(start).fileName();
    const QString chosen = Tfrm_choose_printer::SaveDialogHook()(this, start, gepFilter(extension));
    if (chosen.isEmpty())
        return;
    e_fname->setText(chosen);
    exportbtnClick();
}

void Tfrm_cxGridExportPrint::ceEmailAddressButtonClick()
{
    int partner = chosenPartnerId;
    QString partnerText = ceEmailAddress->text();
    QString address;
    if (qiro::RunSlot(Tfrm_choose_printer::ChooseCusEmailAddress(), "partners", false, this, partner,
                      partnerText, address)) {
        ceEmailAddress->setText(address);
        chosenPartnerId = partner;
        chosenPartnerText = partnerText;
    }
}

void Tfrm_cxGridExportPrint::exportbtnClick()
{
    if (CheckedExtension().isEmpty()) {
        gepMessage(GetLangText(1011016, QStringLiteral("Please choose any export format !")));
        gb_format->setFocus();
        return;
    }
    const bool ok = rb_tomail->isChecked() ? ExportToMail() : ExportToFile();
    if (ok)
        done(QDialog::Accepted);
}

bool ConfirmExportTarget(const QString &target)
{
    if (QFileInfo::exists(target) &&
        AppMessageDlg(gepArg(GetLangText(-30159, QStringLiteral("%s fájl már létezik. Felülírja?")), target),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir(folder).exists()) {
        gepMessage(gepArg(GetLangText(2102409, QStringLiteral("\"%s\" könyvtár nem található!")), folder));
        return false;
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".qiro-write-test-XXXXXX")));
    if (!probe.open()) {
        gepMessage(gepArg(GetLangText(-30122, QStringLiteral("\"%s\" könyvtár nem írható!")), folder));
        return false;
    }
    return true;
}

bool Tfrm_cxGridExportPrint::ExportToFile()
{
    if (e_fname->text().trimmed().isEmpty()) {
        gepMessage(GetLangText(1011022, QStringLiteral("Export file name required !")));
        e_fname->setFocus();
        return false;
    }
    e_fname->setText(NormalizeExportFileName(e_fname->text()));
    // The name the file will have is the one asked about: a name that only gets
    // its extension now must not overwrite another file unasked.
    const QString target = ExportFileName(e_fname->text(), CheckedExtension());
    if (!ConfirmExportTarget(target))
        return false;
    const QString written = WriteExportFile(e_fname->text(), false);
    if (written.isEmpty() || !QFileInfo::exists(written))
        return false;
    e_fname->setText(written);
    // Where the file went is said even when no program is there to show it.
    gepMessage(gepArg(GetLangText(9520003, QStringLiteral("Az export fájl elkészült: %s")),
                      QDir::toNativeSeparators(written)));
    Tfrm_choose_printer::OpenFileHook()(written);
    return true;
}

bool Tfrm_cxGridExportPrint::ExportToMail()
{
    QString smtpUserId;
    if (!CheckExportMailSender(smtpUserId))
        return false;
    if (ceEmailAddress->text().trimmed().isEmpty()) {
        gepMessage(GetLangText(1011043, QStringLiteral("Email To Address required !")));
        ceEmailAddress->setFocus();
        return false;
    }
    if (eSubject->text().trimmed().isEmpty()) {
        gepMessage(GetLangText(1011044, QStringLiteral("Email subject required !")));
        eSubject->setFocus();
        return false;
    }
    // A private folder for the attachment; the send deletes the file.
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    const QString written = WriteExportFile(dir.filePath(QStringLiteral("eml")), true);
    if (written.isEmpty() || !QFileInfo::exists(written))
        return false;
    SendExportMail(ceEmailAddress->text(), eSubject->text(), mComment->toPlainText(), written, smtpUserId);
    return true;
}

QString Tfrm_cxGridExportPrint::WriteExportFile(const QString &fileName, bool mailMode)
{
    const QString extension = CheckedExtension();
    const QString name =
        mailMode ? fileName + QLatin1Char('.') + extension : ExportFileName(fileName, extension);
    try {
        if (!view)
            throw Exception(QStringLiteral("no grid to export"));
        if (extension == QLatin1String("pdf")) {
            // Written beside the target and renamed into place when complete.
            const QFileInfo info(name);
            QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.qiro-export-XXXXXX.pdf"));
            if (!temp.open())
                throw Exception(QStringLiteral("The folder %1 cannot be written.").arg(info.absolutePath()));
            const QString tempName = temp.fileName();
            temp.close();
            QString error;
            if (!report.ExportPdf(tempName, &error)) {
                QFile::remove(tempName);
                throw Exception(error);
            }
            QFile::remove(name);
            if (!QFile::rename(tempName, name)) {
                QFile::remove(tempName);
                throw Exception(QStringLiteral("The file %1 cannot be written.").arg(name));
            }
            temp.setAutoRemove(false);
        } else {
            const qiro::grid::SheetFormat format =
                extension == QLatin1String("xlsx")   ? qiro::grid::SheetFormat::Xlsx
                : extension == QLatin1String("html") ? qiro::grid::SheetFormat::Html
                : extension == QLatin1String("xml")  ? qiro::grid::SheetFormat::Xml
                                                     : qiro::grid::SheetFormat::Csv;
            view->ExportToFile(format, name);
        }
    } catch (const std::exception &e) {
        gepError(gepArg(GetLangText(4000731, QStringLiteral("A(z) %s fájl létrehozása sikertelen!")), name) +
                 QStringLiteral("\n\r") + gepDetail(e));
        return QString();
    }
    if (!mailMode) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            try {
                dm->ProfileWriteString(gepProfileSection(extension), ownerName, name);
            } catch (const std::exception &) {
                // The file is written; only the next proposal is lost.
            }
        }
    }
    return name;
}

void RunGridExportPrint(const TGridExportPrintArgs &args)
{
    std::unique_ptr<GepTreeTable> treeTable;
    if (auto *tree = qobject_cast<QTreeWidget *>(args.control))
        treeTable = gepTreeTable(tree);
    else if (auto *table = qobject_cast<QTableView *>(args.control); table && !gepViewOf(args.control))
        treeTable = gepItemTable(table);
    TZcxGridDBTableView *view = treeTable ? treeTable->view.get() : gepViewOf(args.control);
    if (!view) {
        const QString name = args.control ? args.control->objectName() : QString();
        const QString type = args.control ? QString::fromLatin1(args.control->metaObject()->className())
                                          : QStringLiteral("nil");
        ShowProgramError(
            QStringLiteral("Programmer error: not allowed component type. Name: \"%1\", type: \"%2\"!")
                .arg(name, type));
        return;
    }
    QWidget *owner = QApplication::activeWindow() ? QApplication::activeWindow() : args.owner;
    Tfrm_cxGridExportPrint dialog(owner);
    dialog.view = view;
    dialog.ownerName = args.owner ? args.owner->objectName() : QString();

    bool printAllowed = args.printAllowed;
    dialog.FillPrinterList();
    if (dialog.cb_printers->count() == 0) {
        gepMessage(GetLangText(1011017, QStringLiteral("There is no printer !")));
        printAllowed = false;
    } else {
        dialog.cb_printersClick();
    }

    const QString title = args.title.isEmpty() ? gepWindowTitle(args.owner) : args.title;

    // The grid as a report for print and preview.
    TGridReportSetup setup;
    setup.headerCentre = title;
    setup.reportTitle = args.reportTitle;
    setup.landscape = args.orientation != 1;
    setup.fitToWidth = view->OptionsView.ColumnAutoWidth || args.scaleMode == 1;
    setup.gridLines = view->showGrid();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            dm->GetSiteHeaderLines(setup.headerLeft);
            dm->GetPrintFooterLines(setup.headerRight);
            const int size = dm->GetSysParamInt(QStringLiteral("list_title_size"), dm->CurrentBrandId(),
                                                dm->CurrentSiteId());
            if (size > 0)
                setup.reportTitleSize = size;
        } catch (const std::exception &) {
            // The page header goes without what the server could not tell.
        }
    }
    BuildGridReport(dialog.report, view, setup);

    QString fileName = gepFileNameOf(args.fileName.isEmpty() ? title : args.fileName);
    if (!args.directory.isEmpty() && QDir(args.directory).exists())
        fileName = QDir(args.directory).filePath(fileName);
    dialog.e_fname->setText(fileName);
    dialog.eSubject->setText(title);

    dialog.b_preview->setDefault(true);
    dialog.b_printer->setDefault(false);
    if (printAllowed) {
        dialog.btnExportCancel->hide();
    } else {
        dialog.panel->hide();
        dialog.panel_button->hide();
    }
    for (QRadioButton *rb : {dialog.rb_xls, dialog.rb_html, dialog.rb_xml, dialog.rb_text, dialog.rb_pdf})
        rb->setEnabled(args.exportAllowed);
    if (args.exportAllowed) {
        dialog.rb_xls->setChecked(true);
        dialog.rb_tofileClick();
    } else {
        dialog.emailbtnpanel->hide();
    }
    // Asked only to print where no printer is: the message said so, and an empty window
    // would offer nothing.
    if (!printAllowed && !args.exportAllowed)
        return;
    dialog.adjustSize();
    dialog.exec();
}

void InstallGridExportPrint()
{
    SetGridExportPrintHandler([](const TGridExportPrintArgs &args) { RunGridExportPrint(args); });
}
