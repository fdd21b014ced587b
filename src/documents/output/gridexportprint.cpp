#include "documents/output/gridexportprint.h"

#include "base/exception.h"
#include "base/filepermissions.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zbarchart.h"
#include "controls/zbuttons.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zgridtree.h"
#include "controls/zmessagedlg.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "documents/output/exportpanels.h"
#include "documents/output/gridreport.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/printsetupdialog.h"
#include "documents/output/reportpreview.h"
#include "framework/filehelpers.h"
#include "framework/sheetwriter.h"
#include "framework/ui/smallhelpers.h"
#include "office/ovpackages.h"
#include "rpc/dataset.h"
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
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolButton>
#include <QHeaderView>
#include <QTreeView>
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

// Why a print or an export failed, as the user reads it: the reason alone (it is in the
// user's language), not the program's class name around it.
QString gepDetail(const std::exception &e)
{
    return QString::fromUtf8(e.what());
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

// A control that is not a grid as the table its print and export show: the printed
// lines (captions, widths, alignment, the texts of the rows) and the values of the
// cells for the workbook.
struct GepTable
{
    TReportTable print;
    QList<QVariantList> values;
    // What separates the fields of its text file.
    QChar separator = QLatin1Char(';');
};

// The rows of such a table for the exports.
qiro::grid::SheetData gepSheetOf(const std::shared_ptr<const GepTable> &table)
{
    qiro::grid::SheetData sheet;
    sheet.captions = table->print.captions;
    sheet.rowCount = int(table->print.rows.size());
    sheet.separator = table->separator;
    sheet.value = [table](int row, int column) { return table->values.value(row).value(column); };
    sheet.text = [table](int row, int column) {
        return table->print.rows.at(size_t(row)).cells.value(column);
    };
    return sheet;
}

bool gepRightAligned(const QVariant &alignment)
{
    return alignment.isValid() && (Qt::Alignment(alignment.toInt()) & Qt::AlignRight);
}

// A pivot grid: its every line (the groups' and the grand totals bold) with the
// summaries as numbers; the text file takes a tab between the fields.
std::shared_ptr<GepTable> gepPivotTable(TZcxDBPivotGrid *pivot)
{
    auto table = std::make_shared<GepTable>();
    table->separator = QLatin1Char('\t');
    const QAbstractItemModel *model = pivot->View()->model();
    const int columns = pivot->ColumnCount();
    for (int c = 0; c < columns; ++c) {
        table->print.captions << pivot->ColumnHeaderText(c);
        table->print.widths.push_back(qMax(16, pivot->View()->columnWidth(c)));
        table->print.aligns.push_back(
            pivot->RowCount() > 0 && gepRightAligned(model->data(model->index(0, c), Qt::TextAlignmentRole))
                ? 1
                : 0);
    }
    for (int r = 0; r < pivot->RowCount(); ++r) {
        TReportTable::Row row;
        row.bold = pivot->IsTotalRow(r);
        QVariantList values;
        for (int c = 0; c < columns; ++c) {
            row.cells << pivot->CellText(r, c);
            values << pivot->CellValue(r, c);
        }
        table->print.rows.push_back(std::move(row));
        table->values << values;
    }
    return table;
}

// A table of the model's columns that are not hidden (their indexes into shown), with
// their header captions and widths.
std::shared_ptr<GepTable> gepColumnsOf(const QAbstractItemModel *model,
                                       const std::function<bool(int)> &hidden,
                                       const std::function<int(int)> &width, QList<int> &shown)
{
    auto table = std::make_shared<GepTable>();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (hidden(c))
            continue;
        shown << c;
        table->print.captions << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        table->print.widths.push_back(width(c));
        table->print.aligns.push_back(0);
    }
    return table;
}

// A tree list: its visible columns and every node under every node, collapsed or
// not (the nodes a filter hides left out), each name indented by its level; the cells
// of a data-aware tree list keep their records' values for the workbook, those of an
// unbound one the values they keep beside their texts (TreeListValueRole). The text file takes a
// tab between the fields.
std::shared_ptr<GepTable> gepTreeTable(QTreeView *tree)
{
    QAbstractItemModel *model = tree->model();
    if (!model)
        return nullptr;
    QList<int> shown;
    // The last column a header stretches to the window's edge takes on paper the width its
    // caption and texts need, not the window's: stretched, it set its amounts far off.
    QHeaderView *header = tree->header();
    int stretched = -1;
    if (header && header->stretchLastSection())
        for (int v = header->count() - 1; v >= 0 && stretched < 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                stretched = header->logicalIndex(v);
    auto table = gepColumnsOf(
        model, [tree](int c) { return tree->isColumnHidden(c); },
        [tree, header, stretched](int c) {
            if (c == stretched)
                return qMax(40, qMax(header->sectionSizeHint(c),
                                     static_cast<const QAbstractItemView *>(tree)->sizeHintForColumn(c)));
            return qMax(40, tree->columnWidth(c));
        },
        shown);
    table->separator = QLatin1Char('\t');
    auto *dataAware = qobject_cast<TZcxDBTreeList *>(tree);
    TDataSet *dataSet = dataAware ? dataAware->DataSet() : nullptr;
    const auto valueOf = [&](const QModelIndex &index, const QString &text) -> QVariant {
        if (!dataSet) {
            const QVariant kept = model->data(index, TreeListValueRole);
            return kept.isValid() ? kept : QVariant(text);
        }
        const TZcxDBTreeListColumn *column = dataAware->Columns(index.column());
        const TField *field = column ? dataSet->FindField(column->FieldName()) : nullptr;
        const int position = dataAware->TreeModel()->positionOf(index);
        return field && position >= 0 ? dataSet->ValueAt(position, field) : QVariant(text);
    };
    std::function<void(const QModelIndex &, int)> add = [&](const QModelIndex &parent, int level) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            if (tree->isRowHidden(r, parent))
                continue;
            TReportTable::Row row;
            QVariantList values;
            for (int i = 0; i < shown.size(); ++i) {
                const QModelIndex index = model->index(r, shown.at(i), parent);
                const QString text = model->data(index, Qt::DisplayRole).toString();
                if (i == 0) {
                    // The level shows as the indentation of the first column's text: blanks
                    // in the files, an inset on paper.
                    row.indent = level;
                    row.cells << QString(level * 4, QLatin1Char(' ')) + text;
                    values << row.cells.last();
                } else {
                    row.cells << text;
                    values << valueOf(index, text);
                }
                if (gepRightAligned(model->data(index, Qt::TextAlignmentRole)))
                    table->print.aligns[size_t(i)] = 1;
            }
            table->print.rows.push_back(std::move(row));
            table->values << values;
            add(model->index(r, 0, parent), level + 1);
        }
    };
    add(QModelIndex(), 0);
    return table;
}

// A grid's card view printed or exported as a grid: a line per card, a column per
// visible card row, the values as the cards show them (the workbook takes the records'
// own values).
std::shared_ptr<GepTable> gepCardTable(TZcxGridDBCardView *cards)
{
    auto table = std::make_shared<GepTable>();
    TDataSet *dataSet = cards->DataSet();
    QList<const TField *> fields;
    for (int i = 0; i < cards->RowCount(); ++i) {
        const TZcxGridDBCardViewRow *row = cards->Rows(i);
        if (!row->Visible())
            continue;
        table->print.captions << row->Caption();
        table->print.widths.push_back(100);
        table->print.aligns.push_back(0);
        fields << (dataSet ? dataSet->FindField(row->FieldName()) : nullptr);
    }
    const int records = dataSet && dataSet->Active() ? dataSet->RecordCount() : 0;
    for (int r = 0; r < records; ++r) {
        TReportTable::Row line;
        QVariantList values;
        const QList<QPair<QString, QString>> shown = cards->CardLines(r);
        for (int c = 0; c < fields.size(); ++c) {
            line.cells << shown.value(c).second;
            const QVariant value = fields.at(c) ? dataSet->ValueAt(r, fields.at(c)) : QVariant();
            values << value;
            if (qiro::isNumberVariant(value))
                table->print.aligns[size_t(c)] = 1;
        }
        table->print.rows.push_back(std::move(line));
        table->values << values;
    }
    return table;
}

// A pivot grid's chart: printed as the chart drawn over the page's width with its
// figures below it, exported as the figures: a line per category, a column per series.
std::shared_ptr<GepTable> gepChartTable(TZPivotChartView *chart)
{
    chart->Refresh();
    auto table = std::make_shared<GepTable>();
    const QStringList categories = chart->Categories();
    const QStringList series = chart->SeriesNames();
    table->print.captions << QString() << series;
    table->print.widths.assign(size_t(series.size()) + 1, 100);
    table->print.aligns.assign(size_t(series.size()) + 1, 1);
    table->print.aligns[0] = 0;
    for (int k = 0; k < categories.size(); ++k) {
        TReportTable::Row line;
        QVariantList values;
        line.cells << categories.at(k);
        values << categories.at(k);
        for (int i = 0; i < series.size(); ++i) {
            const double v = chart->SeriesValues(i).value(k);
            line.cells << FormatGridValue(v, QString());
            values << v;
        }
        table->print.rows.push_back(std::move(line));
        table->values << values;
    }
    // Drawn at the size it shows, or at a screen's half where it is not shown.
    QWidget *drawn = chart->Chart();
    const QSize shown = drawn->size();
    const bool sized = drawn->isVisible() && shown.width() > 50 && shown.height() > 50;
    if (!sized)
        drawn->resize(960, 540);
    QImage picture(drawn->size() * 2, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::white);
    drawn->render(&picture);
    if (!sized)
        drawn->resize(shown);
    table->print.picture = picture;
    return table;
}

// A plain table view (one that is not a grid, e.g. a calendar drawn by its own
// delegate) printed or exported as a grid: its visible columns with their header
// captions and its visible rows with the texts its model gives.
std::shared_ptr<GepTable> gepItemTable(QTableView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return nullptr;
    QList<int> shown;
    auto table = gepColumnsOf(
        model, [view](int c) { return view->isColumnHidden(c); },
        [view](int c) { return qMax(16, view->columnWidth(c)); }, shown);
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->isRowHidden(r))
            continue;
        TReportTable::Row row;
        for (int c : std::as_const(shown))
            row.cells << model->data(model->index(r, c), Qt::DisplayRole).toString();
        table->values << QVariantList(row.cells.begin(), row.cells.end());
        table->print.rows.push_back(std::move(row));
    }
    return table;
}

// The file name a title proposes: the program-wide caption suffix (user, server) left
// off and every character a file name cannot hold made a "_".
QString gepFileNameOf(QString title)
{
    title = CaptionWithoutSuffix(title);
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
                return CaptionWithoutSuffix(text);
            }
        }
    }
    return CaptionWithoutSuffix(owner->windowTitle());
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
    // The print dialog: the pages, the copies and a last word on the printer; cancelled,
    // nothing is printed and the window stays.
    TPrintSettings settings;
    settings.printer = cb_printers->currentText();
    try {
        report.Prepare();
        if (!AskPrintSettings(this, settings, report.PageCount()))
            return false;
        report.FromPage = settings.fromPage;
        report.ToPage = settings.toPage;
        // The range belongs to this print only: the preview and the exports take every page.
        const auto whole = qScopeGuard([this] {
            report.FromPage = 0;
            report.ToPage = 0;
        });
        PrintReportCopies(report, settings.printer, settings.copies);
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
    // The binary Excel format where LibreOffice can write it, else the XLSX workbook.
    if (rb_xls->isChecked())
        return CanWriteXlsWorkbooks() ? QStringLiteral("xls") : QStringLiteral("xlsx");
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
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlsx"))
        return QStringLiteral("XLS_FNAMES");
    if (extension == QLatin1String("txt"))
        return QStringLiteral("TEXT_FNAMES");
    return extension.toUpper() + QStringLiteral("_FNAMES");
}

QString gepFilter(const QString &extension)
{
    if (extension == QLatin1String("xls") || extension == QLatin1String("xlsx"))
        return QStringLiteral("XLS files (*.%1)").arg(extension);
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
        if (!view && !rows.value)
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
            qiro::GiveUserFilePermissions(tempName);
            QFile::remove(name);
            if (!QFile::rename(tempName, name)) {
                QFile::remove(tempName);
                throw Exception(QStringLiteral("The file %1 cannot be written.").arg(name));
            }
            temp.setAutoRemove(false);
        } else if (extension == QLatin1String("xls")) {
            // The workbook in a private folder, then the office writes it in the binary
            // format into its place.
            QTemporaryDir work;
            if (!work.isValid())
                throw Exception(QStringLiteral("No temporary folder can be made."));
            const QString workbook = work.filePath(QStringLiteral("export.xlsx"));
            qiro::grid::WriteSheet(view ? view->SheetOf(false) : rows, qiro::grid::SheetFormat::Xlsx,
                                   workbook);
            ConvertWorkbookToXls(workbook, name);
        } else {
            const qiro::grid::SheetFormat format =
                extension == QLatin1String("xlsx")   ? qiro::grid::SheetFormat::Xlsx
                : extension == QLatin1String("html") ? qiro::grid::SheetFormat::Html
                : extension == QLatin1String("xml")  ? qiro::grid::SheetFormat::Xml
                                                     : qiro::grid::SheetFormat::Csv;
            qiro::grid::WriteSheet(view ? view->SheetOf(false) : rows, format, name);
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
    // Each kind prints with its own report link: a grid and a tree list landscape unless
    // the caller asks for portrait, a pivot grid always portrait and fitted to the page.
    TZcxGridDBTableView *view = gepViewOf(args.control);
    std::shared_ptr<GepTable> table;
    bool landscape = args.orientation != 1;
    bool fitToWidth = args.scaleMode == 1;
    if (view) {
        fitToWidth = view->OptionsView.ColumnAutoWidth || args.scaleMode == 1;
    } else if (auto *chart = qobject_cast<TZPivotChartView *>(args.control)) {
        table = gepChartTable(chart);
    } else if (auto *cards = qobject_cast<TZcxGridDBCardView *>(args.control)) {
        table = gepCardTable(cards);
    } else if (auto *pivot = qobject_cast<TZcxDBPivotGrid *>(args.control)) {
        table = gepPivotTable(pivot);
        landscape = false;
        fitToWidth = true;
    } else if (auto *tree = qobject_cast<QTreeView *>(args.control)) {
        table = gepTreeTable(tree);
        fitToWidth = false;
    } else if (auto *plain = qobject_cast<QTableView *>(args.control)) {
        table = gepItemTable(plain);
    }
    if (!view && !table) {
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
    if (table)
        dialog.rows = gepSheetOf(table);
    dialog.ownerName = args.owner ? args.owner->objectName() : QString();

    bool printAllowed = args.printAllowed;
    dialog.FillPrinterList();
    if (dialog.cb_printers->count() == 0) {
        gepMessage(GetLangText(1011017, QStringLiteral("There is no printer !")));
        printAllowed = false;
    } else {
        dialog.cb_printersClick();
    }

    // Most lists hand over their window's caption as it shows: the program-wide suffix
    // (user, server, copy) is left off, as the page header names the server already.
    const QString title = args.title.isEmpty() ? gepWindowTitle(args.owner) : CaptionWithoutSuffix(args.title);

    // The control as a report for print and preview.
    TGridReportSetup setup;
    setup.headerCentre = title;
    setup.reportTitle = CaptionWithoutSuffix(args.reportTitle);
    setup.landscape = landscape;
    setup.fitToWidth = fitToWidth;
    setup.gridLines = view ? view->showGrid() : true;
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
    if (view)
        BuildGridReport(dialog.report, view, setup);
    else
        BuildTableReport(dialog.report, table->print, setup);
    // The job is named as the page is headed.
    dialog.report.Title = title;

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
