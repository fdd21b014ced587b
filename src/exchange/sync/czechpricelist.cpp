/*
 * Imports a car price list from an Excel workbook into staging tables and then has the database
 * finalise it. Opening a workbook fills the cover fields on the form; the transfer stores a cover
 * record, then the entity, feature and colour sheets under its id; finalising hands that id to a
 * stored procedure. Rows of czepl_define drive the reading: they give sheet names, positions,
 * header labels and target columns. The definitions loaded last and the active sheet are shared
 * state, so each sheet's step loads its definitions and activates its sheet before reading cells.
 */
#include "exchange/sync/czechpricelist.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbctrls.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "exchange/jobs/jobshelpers.h"
#include "framework/appevents.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// The literals in this file are UTF-8 bytes, so they go through fromUtf8 to keep their accented
// letters before they reach GetLangText.
QString czText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The longest cell text the staging columns take.
constexpr int kCzeplMaxText = 4068;

} // namespace

namespace qiro::exchange {

// Row and column count from 1, as the positions in the definitions do, while the sheet's cells and
// merges count from 0. An empty string stands for a missing or null cell too, and the callers use
// it as the end of a header, a matrix or the rows.
QString CzeplCellText(const qiro::office::WorkbookSheet &sheet, int row, int column)
{
    int r = row - 1, c = column - 1;
    // A cell inside a merged area takes the text of the area's top left cell. With B2:D3 merged,
    // row 3 and column 4 become r = 2, c = 3, which lies inside, so the cell at r = 1, c = 1 (B2)
    // is read. In the QRect x is the column and y the row.
    for (const QRect &m : sheet.merges)
        if (m.contains(c, r)) {
            r = m.top();
            c = m.left();
            break;
        }
    const qiro::office::WorkbookCell *cell = sheet.Cell(r, c);
    if (!cell || !cell->value.isValid() || cell->value.isNull())
        return QString();
    const QVariant &v = cell->value;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        // Text over the limit reads as an empty cell, it is not cut to length.
        if (s.size() > kCzeplMaxText)
            return QString();
        // The round trip through code page 1250 leaves only what that code page can carry, so the
        // text compared with the definitions and the text stored are the same.
        return Cp1250ToUnicode(UnicodeToCp1250(s));
    }
    // Numbers of the three types share one path through double, so a whole number reads the same
    // whether the workbook gave it as an integer or as a floating value.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return FormatNumberText(QString(), v.toDouble());
    return v.toString();
}

// Accepts a plain identifier of 1 to 30 characters: a letter or underscore, then up to 29 letters,
// digits or underscores. "price_1" passes; "1price" and "a b" do not. importRows relies on this,
// because column names are joined into the SQL text and can't be bound as parameters.
bool CzeplIsColumnName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,29}$"));
    return pattern.match(name).hasMatch();
}

} // namespace qiro::exchange

TCZE_ncar_pl_frm::TCZE_ncar_pl_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("CZE_ncar_pl_frm"));
    setWindowTitle(czText(9910030, "Cseh újautó árlista import"));
    btn_open_file = ExchangeButton(this, "btn_open_file", czText(9910031, "&Excel fájl megnyitása..."));
    btn_import_to_temp = ExchangeButton(this, "btn_import_to_temp", czText(9910032, "Adatbázisba átvitel"));
    btm_import = ExchangeButton(this, "btm_import", czText(9910033, "Véglegesítés"));
    btn_cancel = ExchangeButton(this, "btn_cancel", czText(1000036, "Mégsem"));

    gb_cover = new QGroupBox(czText(9910034, "Árlista fejadatai"), this);
    gb_cover->setObjectName(QStringLiteral("gb_cover"));
    e_model = new QLineEdit(gb_cover);
    e_model->setObjectName(QStringLiteral("e_model"));
    e_model_year = new QLineEdit(gb_cover);
    e_model_year->setObjectName(QStringLiteral("e_model_year"));
    ce_margin_base = new TZCurrencyEdit(gb_cover);
    ce_margin_base->setObjectName(QStringLiteral("ce_margin_base"));
    ce_margin_var = new TZCurrencyEdit(gb_cover);
    ce_margin_var->setObjectName(QStringLiteral("ce_margin_var"));
    for (TZCurrencyEdit *e : {ce_margin_base, ce_margin_var}) {
        e->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
        e->SetDecimalPlaces(2);
    }
    auto *vat = new QGroupBox(czText(9910035, "Árak ÁFÁ-val"), gb_cover);
    vat->setObjectName(QStringLiteral("rgrp_with_vat"));
    rb_with_vat = new QRadioButton(czText(1003568, "Igen"), vat);
    rb_with_vat->setObjectName(QStringLiteral("rb_with_vat"));
    rb_without_vat = new QRadioButton(czText(1003567, "Nem"), vat);
    rb_without_vat->setObjectName(QStringLiteral("rb_without_vat"));
    rb_with_vat->setChecked(true);
    auto *vatRow = new QHBoxLayout(vat);
    vatRow->addWidget(rb_with_vat);
    vatRow->addWidget(rb_without_vat);
    auto *cover = new QGridLayout(gb_cover);
    cover->addWidget(new QLabel(czText(9910036, "Modell"), gb_cover), 0, 0);
    cover->addWidget(e_model, 0, 1);
    cover->addWidget(new QLabel(czText(9910037, "Modellév"), gb_cover), 0, 2);
    cover->addWidget(e_model_year, 0, 3);
    cover->addWidget(new QLabel(czText(9910038, "Alap árrés"), gb_cover), 1, 0);
    cover->addWidget(ce_margin_base, 1, 1);
    cover->addWidget(new QLabel(czText(9910039, "Változó árrés"), gb_cover), 1, 2);
    cover->addWidget(ce_margin_var, 1, 3);
    cover->addWidget(vat, 2, 0, 1, 4);

    gb_motor = new QGroupBox(czText(9910040, "Text motoru se skláda z:"), this);
    gb_motor->setObjectName(QStringLiteral("gb_motor"));
    m_items = std::make_unique<TZRpcClientDBQuery>();
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());
    auto *motor = new QHBoxLayout(gb_motor);
    // Eight text fields alternate with seven lookups: e_1, lcb_1, e_2 and so on up to lcb_7, e_8.
    // The break at 8 leaves out an eighth lookup. MotorTemplate and the presets below index the
    // two lists from 0 and depend on these counts.
    for (int i = 1; i <= 8; ++i) {
        auto *e = new QLineEdit(gb_motor);
        e->setObjectName(QStringLiteral("e_%1").arg(i));
        e->setMaximumWidth(50);
        e_texts << e;
        motor->addWidget(e);
        if (i == 8)
            break;
        const QByteArray name = "lcb_" + QByteArray::number(i);
        TZDBLookupComboBox *lcb = ExchangeLookup(gb_motor, name.constData(), "code", "value");
        // The seven lookups share one data source and so one query result.
        lcb->SetListSource(m_itemSource.get());
        lcb_items << lcb;
        motor->addWidget(lcb, 1);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btn_open_file);
    buttons->addWidget(btn_import_to_temp);
    buttons->addWidget(btm_import);
    buttons->addStretch(1);
    buttons->addWidget(btn_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gb_cover);
    layout->addWidget(gb_motor);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(1100, 360);

    // The engine-text elements and their presets.
    m_items->SetSession(MainSession());
    m_items->SetSql({QStringLiteral("select code, value from czepl_define where code in ('EntityMotorType', "
                                    "'EntityMotorCCM', 'EntityMotor', 'EntityMotorFuel', 'EntityMotorPower', "
                                    "'EntityGear', 'EntityDrive') order by value")});
    m_items->Open();
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool slovak = dm->GetSysParamStr(QStringLiteral("locality_version")) == QLatin1String("SK");
    const bool useGear = dm->GetSysParamFlag(QStringLiteral("use_gear"));
    lcb_items[0]->SetKeyValue(QStringLiteral("EntityMotorCCM"));
    lcb_items[1]->SetKeyValue(QStringLiteral("EntityMotorType"));
    // The power element is preset only when locality_version is SK; otherwise the lookup starts
    // with an empty key, which still keeps its place in the template.
    lcb_items[2]->SetKeyValue(slovak ? QVariant(QStringLiteral("EntityMotorPower")) : QVariant(QString()));
    // The gear element is preset only while the use_gear parameter is off.
    lcb_items[3]->SetKeyValue(!useGear ? QVariant(QStringLiteral("EntityGear")) : QVariant(QString()));
    for (int i = 4; i < 7; ++i)
        lcb_items[i]->SetKeyValue(QString());
    // Single spaces go into e_2 to e_4, the fields between the first four lookups, so that the
    // preset elements don't run together in the engine text.
    for (int i = 1; i <= 3; ++i)
        e_texts[i]->setText(QStringLiteral(" "));

    // The buttons enforce the order of work: opening a workbook enables the transfer, and a
    // completed transfer enables the finalising.
    btn_import_to_temp->setEnabled(false);
    btm_import->setEnabled(false);
    setGroupsEnabled(false);
    connect(btn_open_file, &QPushButton::clicked, this, [this] { openFileClicked(); });
    connect(btn_import_to_temp, &QPushButton::clicked, this, [this] { Transfer(); });
    connect(btm_import, &QPushButton::clicked, this, [this] { Finalise(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] {
        if (AppMessageDlg(czText(2001912, "Télleg kilép?"), mtConfirmation, mbYes | mbNo) == mrYes)
            reject();
    });
    FinishCreate();
}

// Defined here because the unique_ptr members need the complete query and data source types when
// they are destroyed.
TCZE_ncar_pl_frm::~TCZE_ncar_pl_frm() = default;

void TCZE_ncar_pl_frm::setGroupsEnabled(bool on)
{
    SoftEnableChildren(on, gb_cover);
    SoftEnableChildren(on, gb_motor);
}

void TCZE_ncar_pl_frm::openFileClicked()
{
    TZOpenDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(czText(1103054, "Open Excel file"));
    dialog.setNameFilters({czText(9910041, "Excel fájl (*.xls *.xlsx)"), czText(9910042, "Minden fájl (*)")});
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    OpenWorkbook(dialog.selectedFiles().first());
}

// Loads the workbook and fills the cover fields. An exception is shown to the user here and goes
// no further.
void TCZE_ncar_pl_frm::OpenWorkbook(const QString &fileName)
{
    try {
        // Reading goes into a local workbook first, so a file that fails to read leaves the
        // workbook opened earlier in place.
        qiro::office::WorkbookData book;
        qiro::office::ReadWorkbookFile(fileName, book);
        m_book = std::move(book);
        // m_sheet points into m_book, so it must be dropped when the book is replaced;
        // activateSheet sets it again.
        m_sheet = nullptr;
        readCoverSheet();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // The buttons follow the opening, whatever the cover gave.
    if (!m_book.sheets.empty()) {
        btn_import_to_temp->setEnabled(true);
        btm_import->setEnabled(false);
        setGroupsEnabled(true);
    }
}

// Replaces m_defs with the definitions whose code begins with the prefix: "Color" brings in
// ColorSheet and ColorKarpitCode alike. Pointers got earlier from definition or definitionByValue
// are invalid after this call. An empty result is reported and gives false.
bool TCZE_ncar_pl_frm::loadDefinitions(const QString &prefix)
{
    TZRpcClientDBQuery q;
    q.SetSession(MainSession());
    q.SetSql({QStringLiteral("select code, value, pos_x, pos_y, sql_field from czepl_define where code like :p || '%'")});
    BindQueryParam(q, QStringLiteral("p"), prefix);
    q.Open();
    m_defs.clear();
    m_prefix = prefix;
    for (q.First(); !q.Eof(); q.Next())
        m_defs << CzeplDefinition{q.FieldByName(QStringLiteral("code"))->AsString(),
                                  q.FieldByName(QStringLiteral("value"))->AsString(),
                                  q.FieldByName(QStringLiteral("sql_field"))->AsString(),
                                  q.FieldByName(QStringLiteral("pos_x"))->AsInteger(),
                                  q.FieldByName(QStringLiteral("pos_y"))->AsInteger()};
    if (m_defs.isEmpty()) {
        ExchangeMessage(czText(2001917, "Ures a definiciós tábla!") + QStringLiteral("(") + prefix + QStringLiteral(")"));
        return false;
    }
    return true;
}

// Finds a definition by its code, ignoring case, among those loaded last. The result points into
// m_defs and is null when the code is not there, which callers must check.
const CzeplDefinition *TCZE_ncar_pl_frm::definition(const QString &code) const
{
    for (const CzeplDefinition &d : m_defs)
        if (d.code.compare(code, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Finds the definition for a header label; the match is exact, including case. Codes ending in
// Sheet or Matrix are passed over because they describe a place in the workbook: a sheet's name
// could otherwise be taken for a column label with the same text.
const CzeplDefinition *TCZE_ncar_pl_frm::definitionByValue(const QString &value) const
{
    for (const CzeplDefinition &d : m_defs)
        if (d.value == value && !d.code.endsWith(QLatin1String("Sheet")) && !d.code.endsWith(QLatin1String("Matrix")))
            return &d;
    return nullptr;
}

// Makes the named sheet the one that the cell readers use. An unknown name is reported and leaves
// m_sheet null, so nothing may be read after a false result.
bool TCZE_ncar_pl_frm::activateSheet(const QString &name)
{
    m_sheet = m_book.SheetByName(name);
    if (!m_sheet)
        ExchangeMessage(czText(9910043, "A munkafüzetben nincs ilyen munkalap:") + QStringLiteral(" ") + name);
    return m_sheet != nullptr;
}

// Takes the cover values from the workbook to the form. Model and year must have definitions, or
// the reading stops. A missing definition for another value is reported, but the reading goes on
// with a default: 0 for a margin, yes for VAT, empty for the catalogue id.
void TCZE_ncar_pl_frm::readCoverSheet()
{
    if (!loadDefinitions(QStringLiteral("Cover")))
        return;
    const CzeplDefinition *sheet = definition(QStringLiteral("CoverSheet"));
    if (!sheet) {
        ExchangeMessage(czText(2001921, "Hiba a alap lap bealítások beolvasásnál!"));
        return;
    }
    if (!activateSheet(sheet->value))
        return;
    // Each value stands right of its label: two columns for the model, one for the others.
    const auto value = [this](const char *code, int offset, bool *found) {
        const CzeplDefinition *d = definition(QLatin1String(code));
        *found = d != nullptr;
        if (!d) {
            ExchangeMessage(czText(2001919, "Nem talált mezo!") + QStringLiteral(" (") + QLatin1String(code) +
                            QStringLiteral(")"));
            return QString();
        }
        // The definition gives the label's position. With a label at x = 2, y = 5, the model is
        // read from row 5, column 4, and the year from row 5, column 3.
        return CzeplCellText(*m_sheet, d->y, d->x + offset).trimmed();
    };
    // Empty text counts as 0; text that is no number throws. Both margins are converted before the
    // form is touched, so a bad number leaves the fields as they were.
    const auto number = [](const QString &text) {
        if (text.isEmpty())
            return 0.0;
        bool ok = false;
        const double v = NumberTextToFloat(NormalizeNumberText(text), &ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return v;
    };
    bool found = false;
    const QString model = value("CoverModel", 2, &found);
    if (!found)
        return;
    const QString year = value("CoverModel_Year", 1, &found);
    if (!found)
        return;
    const double base = number(value("CoverMargin_base", 1, &found));
    const double var = number(value("CoverMargin_var", 1, &found));
    const QString withVat = value("CoverWith_vat", 1, &found);
    // Only the exact text ANO means prices with VAT; any other text, an empty cell included, means
    // without. A missing definition counts as with VAT.
    const bool vat = !found || withVat == QLatin1String("ANO");
    m_catalogId = value("CoverCatalogID", 1, &found);
    e_model->setText(model);
    e_model_year->setText(year);
    ce_margin_base->SetValue(base);
    ce_margin_var->SetValue(var);
    rb_with_vat->setChecked(vat);
    rb_without_vat->setChecked(!vat);
}

// Collects the target column for each label of the header row, from the given column to the first
// empty cell. endColumn is exclusive, and 0 or less means no limit. Field i belongs to sheet
// column first + i, so a label can't be skipped: an unusable one ends the reading.
TCZE_ncar_pl_frm::Header TCZE_ncar_pl_frm::readHeader(int column, int row, bool colourRule, int endColumn)
{
    Header h;
    h.first = column;
    QString codeLabel, colourLabel;
    if (colourRule) {
        if (const CzeplDefinition *d = definition(QStringLiteral("ColorKarpitCode")))
            codeLabel = d->value;
        if (const CzeplDefinition *d = definition(QStringLiteral("ColorKarpitColor")))
            colourLabel = d->value;
    }
    bool codeSeen = false, colourSeen = false;
    for (int c = column; endColumn <= 0 || c < endColumn; ++c) {
        const QString label = CzeplCellText(*m_sheet, row, c);
        if (label.isEmpty())
            break;
        const CzeplDefinition *d = definitionByValue(label);
        if (!d) {
            const int answer = AppMessageDlg(czText(2001915, "Hiba a definició beolvasasnál!") + QStringLiteral(" (") +
                                                 label + QStringLiteral(")\n") +
                                                 czText(1012743, "Do you want return ?"),
                                             mtConfirmation, mbYes | mbNo);
            // Yes keeps the columns gathered so far and lets the import go on with them; any other
            // answer clears ok, which makes importRows refuse the sheet.
            if (answer != mrYes)
                h.ok = false;
            break;
        }
        QString field = d->sqlField;
        if (field.isEmpty()) {
            ExchangeMessage(czText(2001922, "Hiba a fejléc mezo beálításnál!") + QStringLiteral(" (") + label +
                            QStringLiteral(")"));
            h.ok = false;
            break;
        }
        // The colour header can carry the same label twice. The second one gets the column name
        // with a 1 added, so a field named code would become code and code1; without this the
        // insert would name one column twice. The code label and the colour label are tracked
        // separately.
        if (colourRule && !codeLabel.isEmpty() && label == codeLabel) {
            if (codeSeen)
                field += u'1';
            codeSeen = true;
        } else if (colourRule && !colourLabel.isEmpty() && label == colourLabel) {
            if (colourSeen)
                field += u'1';
            colourSeen = true;
        }
        h.fields << field;
    }
    return h;
}

// Reads the headings of a matrix rightwards until the first empty cell. The number found fixes how
// many matrix cells importRows takes from each row, so a gap in the headings ends the matrix. A
// column of 0 gives an empty list.
QStringList TCZE_ncar_pl_frm::readMatrix(int row, int column) const
{
    QStringList cells;
    for (int c = column; c > 0 && c <= qiro::office::WorkbookMaxColumns; ++c) {
        const QString t = CzeplCellText(*m_sheet, row, c);
        if (t.isEmpty())
            break;
        cells << t;
    }
    return cells;
}

// Inserts the rows below the header into the staging table, one statement per row, under the
// current m_coverId. A header that failed gives false; one without fields is no error and inserts
// nothing. Database exceptions pass through to Transfer.
bool TCZE_ncar_pl_frm::importRows(const QString &table, const Header &header, int headerRow, int matrixColumn,
                                  int matrixCount)
{
    if (!header.ok)
        return false;
    if (header.fields.isEmpty())
        return true;
    // The column names come from the definition table: only names of the staging table's
    // own columns go into the statement.
    TZRpcClientDBQuery columns;
    columns.SetSession(MainSession());
    // The condition lets no row through; the query is run only to learn the table's column names.
    // They are compared in lower case, so the definitions may use either case.
    columns.SetSql({QStringLiteral("select * from ") + table + QStringLiteral(" where 1 = 0")});
    columns.Open();
    QSet<QString> known;
    for (int i = 0; i < columns.FieldCount(); ++i)
        known << columns.Fields(i)->FieldName().toLower();
    for (const QString &f : header.fields)
        if (!CzeplIsColumnName(f) || !known.contains(f.toLower())) {
            ExchangeMessage(czText(2001922, "Hiba a fejléc mezo beálításnál!") + QStringLiteral(" (") + f +
                            QStringLiteral(")"));
            return false;
        }
    // Names and parameters are built side by side and must stay in step: header field i is bound
    // as :p followed by i, and cover_id and matrix have parameters of their own.
    QStringList names{QStringLiteral("cover_id")}, params{QStringLiteral(":pcover_id")};
    for (int i = 0; i < header.fields.size(); ++i) {
        names << header.fields.at(i);
        params << QStringLiteral(":p%1").arg(i);
    }
    if (matrixCount > 0) {
        names << QStringLiteral("matrix");
        params << QStringLiteral(":pmatrix");
    }
    const QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + params.join(QStringLiteral(", ")) + QStringLiteral(")");
    for (int row = headerRow + 1; row <= qiro::office::WorkbookMaxRows; ++row) {
        QStringList values;
        for (int i = 0; i < header.fields.size(); ++i)
            values << CzeplCellText(*m_sheet, row, header.first + i);
        // An empty first column ends the data, even when other cells of that row are filled. A
        // first cell merged over several rows counts as filled in each of them.
        if (values.first().isEmpty())
            break;
        TZRpcClientDBQuery q;
        q.SetSession(MainSession());
        q.SetSql({sql});
        BindQueryParam(q, QStringLiteral("pcover_id"), m_coverId);
        // Empty cells are stored as null, not as empty strings.
        for (int i = 0; i < values.size(); ++i)
            BindQueryParam(q, QStringLiteral("p%1").arg(i), values.at(i).isEmpty() ? QVariant() : QVariant(values.at(i)));
        if (matrixCount > 0) {
            // The matrix cells go into one column, joined with @. Empty cells keep their place:
            // with a count of 3, the cells S, empty and 5 become "S@@5", so each position still
            // matches the heading at the same position in the template.
            QStringList matrix;
            for (int m = 0; m < matrixCount; ++m)
                matrix << CzeplCellText(*m_sheet, row, matrixColumn + m);
            BindQueryParam(q, QStringLiteral("pmatrix"), matrix.join(u'@'));
        }
        q.ExecSQL();
    }
    return true;
}

// The EntitySheet definition holds the sheet's name as its value and the header's first column and
// row as x and y. This sheet has no matrix, and its header runs to the first empty cell.
bool TCZE_ncar_pl_frm::importEntitySheet()
{
    if (!loadDefinitions(QStringLiteral("Entity")))
        return false;
    const CzeplDefinition *sheet = definition(QStringLiteral("EntitySheet"));
    if (!sheet) {
        ExchangeMessage(czText(2001914, "Hiba a extra/széria lap bealítások beolvasásnál!"));
        return false;
    }
    const CzeplDefinition at = *sheet;
    if (!activateSheet(at.value))
        return false;
    return importRows(QStringLiteral("CZEPL_ENTITY"), readHeader(at.x, at.y, false, 0), at.y, 0, 0);
}

// Works like the entity sheet, with a matrix to the right of the plain columns. FeatureMatrix
// gives the column where it begins and the row of its headings, which may differ from the header
// row.
bool TCZE_ncar_pl_frm::importFeatureSheet()
{
    if (!loadDefinitions(QStringLiteral("Feature")))
        return false;
    const CzeplDefinition *sheet = definition(QStringLiteral("FeatureSheet"));
    const CzeplDefinition *matrix = definition(QStringLiteral("FeatureMatrix"));
    if (!sheet || !matrix) {
        ExchangeMessage(czText(2001914, "Hiba a extra/széria lap bealítások beolvasásnál!"));
        return false;
    }
    const CzeplDefinition at = *sheet, mx = *matrix;
    if (!activateSheet(at.value))
        return false;
    // The header stops before the matrix: with the sheet at x = 1 and the matrix at x = 6, columns
    // 1 to 5 are read as labels. Otherwise the matrix headings would be looked up as definitions.
    const Header header = readHeader(at.x, at.y, false, mx.x);
    const QStringList cells = readMatrix(mx.y, mx.x);
    // The headings are kept for Transfer, which stores them with the cover once the sheets are in.
    m_featureTemplate = cells.join(u'@');
    return importRows(QStringLiteral("CZEPL_FEATURE"), header, at.y, mx.x, int(cells.size()));
}

// Works like the feature sheet, but the start of the matrix is searched for in the workbook and is
// not taken from a definition. A sheet without a matrix is reported and refused.
bool TCZE_ncar_pl_frm::importColorSheet()
{
    if (!loadDefinitions(QStringLiteral("Color")))
        return false;
    const CzeplDefinition *sheet = definition(QStringLiteral("ColorSheet"));
    if (!sheet) {
        ExchangeMessage(czText(2001913, "Hiba a szín lap bealítások beolvasásnál!"));
        return false;
    }
    const CzeplDefinition at = *sheet;
    // The mere presence of this definition is the switch; its value and position are not used.
    const bool wers = definition(QStringLiteral("ColorWersUnderColorName")) != nullptr;
    if (!activateSheet(at.value))
        return false;
    // The colour matrix begins at the first filled cell above the header, from the sheet's column on.
    int matrixColumn = 0;
    // Row at.y - 1 is the one above the header, and its index from 0 is at.y - 2: for a header in
    // row 4 it is row 3, index 2. The length of that row bounds the search; a row that doesn't
    // exist gives 0, and the search finds nothing.
    const int lastColumn = at.y - 2 >= 0 && at.y - 2 < m_sheet->RowCount() ? int(m_sheet->rows[size_t(at.y - 2)].size()) : 0;
    for (int c = at.x; c <= lastColumn && at.y > 1; ++c)
        if (!CzeplCellText(*m_sheet, at.y - 1, c).isEmpty()) {
            matrixColumn = c;
            break;
        }
    if (matrixColumn == 0) {
        ExchangeMessage(czText(2001913, "Hiba a szín lap bealítások beolvasásnál!"));
        return false;
    }
    const Header header = readHeader(at.x, at.y, true, matrixColumn);
    const QStringList cells = readMatrix(at.y - 1, matrixColumn);
    m_colorTemplate = cells.join(u'@');
    // With the switch on, the header row itself holds a second line of headings below the matrix
    // headings, and these form a template of their own.
    m_wersTemplate = wers ? readMatrix(at.y, matrixColumn).join(u'@') : QString();
    return importRows(QStringLiteral("CZEPL_COLOR"), header, at.y, matrixColumn, int(cells.size()));
}

// Joins the 15 parts, texts and lookup codes in turn, with @. Empty parts stay in, so there are 14
// separators plus whatever @ the user typed, and a part is known by its position. With e_1 empty,
// the presets begin "@EntityMotorCCM@ @EntityMotorType@ ".
QString TCZE_ncar_pl_frm::MotorTemplate() const
{
    QStringList parts;
    for (int i = 0; i < 8; ++i) {
        parts << e_texts[i]->text();
        if (i < 7)
            parts << lcb_items[i]->KeyValue().toString();
    }
    return parts.join(u'@');
}

// Stores the cover from the form, then the three sheets, then the templates. False means a step
// failed; the user has been told by then, and the buttons stay as they were, so the transfer can
// be started again.
bool TCZE_ncar_pl_frm::Transfer()
{
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(MainSession());
        sp.SetStoredProcName(QStringLiteral("CZEPL_INSERT_COVER"));
        const auto in = [&sp](const char *name, TFieldType type, const QVariant &value) {
            sp.ParamByName(QLatin1String(name)) = {QLatin1String(name), type, qiro::ParamType::Input, value};
        };
        in("pModel", ftString, e_model->text());
        in("pModel_year", ftString, e_model_year->text());
        in("pMargin_base", ftFloat, ce_margin_base->Value());
        in("pMargin_var", ftFloat, ce_margin_var->Value());
        in("pWith_vat", ftString, rb_with_vat->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
        in("pMotor_sab", ftString, MotorTemplate());
        in("pWERS_CATALOG", ftString, m_catalogId);
        sp.ParamByName(QStringLiteral("pCover_id")) = {QStringLiteral("pCover_id"), ftInteger, qiro::ParamType::Output, {}};
        sp.ExecProc();
        // The id must be known before the sheets are read, because importRows binds it to each
        // row.
        m_coverId = sp.ParamByName(QStringLiteral("pCover_id")).value.toInt();
        // Clears the templates of an earlier run, so that they can't end up on this cover.
        m_featureTemplate.clear();
        m_colorTemplate.clear();
        m_wersTemplate.clear();
        // The sheets run in this order, and the first failure skips the rest.
        if (!importEntitySheet() || !importFeatureSheet() || !importColorSheet())
            return false;
        TZRpcClientDBQuery q;
        q.SetSession(MainSession());
        // The templates come from the sheets' headings, so they can only be written to the cover
        // afterwards.
        q.SetSql({QStringLiteral("update CZEPL_COVER set feature_sab = :pfeature, color_sab = :pcolor, "
                                 "COL_SABLON_WERS = :pwers where cover_id = :pcover_id")});
        BindQueryParam(q, QStringLiteral("pfeature"), m_featureTemplate);
        BindQueryParam(q, QStringLiteral("pcolor"), m_colorTemplate);
        BindQueryParam(q, QStringLiteral("pwers"), m_wersTemplate);
        BindQueryParam(q, QStringLiteral("pcover_id"), m_coverId);
        q.ExecSQL();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return false;
    }
    ExchangeMessage(czText(2001910, "Az árlista az adatbázisba került."));
    // The fields are locked too, since a change made now would no longer reach the stored cover.
    // Opening a workbook unlocks them again.
    btn_import_to_temp->setEnabled(false);
    btm_import->setEnabled(true);
    setGroupsEnabled(false);
    return true;
}

// Has the database process the cover of the last transfer and shows its answer. After an exception
// the button stays enabled for another try; after an answer, whether good or bad, both steps are
// disabled until a workbook is opened again.
void TCZE_ncar_pl_frm::Finalise()
{
    if (AppMessageDlg(czText(2001911, "Télleg véglegesíti a árlistát?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    int code = 0;
    QString detail;
    try {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(MainSession());
        sp.SetStoredProcName(QStringLiteral("CZEPL_IMPORT"));
        sp.ParamByName(QStringLiteral("pCover_id")) = {QStringLiteral("pCover_id"), ftInteger, qiro::ParamType::Input,
                                                       m_coverId};
        sp.ParamByName(QStringLiteral("p_lang_id")) = {QStringLiteral("p_lang_id"), ftInteger, qiro::ParamType::Input, 4};
        sp.ParamByName(QStringLiteral("pret_error")) = {QStringLiteral("pret_error"), ftInteger, qiro::ParamType::Output, {}};
        sp.ParamByName(QStringLiteral("pret_str")) = {QStringLiteral("pret_str"), ftString, qiro::ParamType::Output, {}};
        sp.ExecProc();
        code = sp.ParamByName(QStringLiteral("pret_error")).value.toInt();
        detail = sp.ParamByName(QStringLiteral("pret_str")).value.toString();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    ExchangeMessage(CzeplFinaliseMessage(code, detail));
    btn_import_to_temp->setEnabled(false);
    btm_import->setEnabled(false);
}

// Turns the procedure's result code into a message, with the detail put in place of %s: code -300
// with detail "RED" gives "Fault with import colour RED" from the text given here. Code 1 is the
// success and its text has no %s, so the detail is not shown.
QString CzeplFinaliseMessage(int code, const QString &detail)
{
    struct Known
    {
        int code, id;
        const char *text;
    };
    static const Known known[] = {
        {1, 2001923, "A véglegesítés sikeressen végetért."},
        {-2, 2001967, "Option item %s not found"},
        {-100, 2001961, "Option item  %s have no valid price. Value should be only number or symbol S for factory items"},
        {-101, 2001962, "Fault with convert price to number %s"},
        {-102, 2001963, "Fault with import option items. Entity code %s not found"},
        {-300, 2001964, "Fault with import colour %s"},
        {-400, 2001965, "Basic type %s has any option item"},
        {-401, 2001966, "Basic type %s has any colour"}};
    for (const Known &k : known)
        if (k.code == code)
            return czText(k.id, k.text).replace(QLatin1String("%s"), detail);
    // A code outside the table, 0 included, counts as a failure and is shown with its number and
    // detail, so that nothing the procedure reported is lost.
    return czText(2001924, "A véglegesítés sikeretlen!") + QStringLiteral(" ErrorCode:") + QString::number(code) +
           QStringLiteral(" (") + detail + QStringLiteral(")");
}

void ShowCzechPriceListImport(QWidget *owner)
{
    ShowExchangeModal<TCZE_ncar_pl_frm>(owner);
}

// Both names open the same window, so callers using either one reach this import.
void RegisterCzechPriceListImport()
{
    RegisterExchangeOpener(QStringLiteral("ShowSimplePriceListImport"), &ShowCzechPriceListImport);
    RegisterExchangeOpener(QStringLiteral("ShowCzechPriceListImport"), &ShowCzechPriceListImport);
}
