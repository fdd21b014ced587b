/*
 * Carries field values of a business record into an open office document, either as word processor
 * variables or as named cells and a four-column field table in a spreadsheet. One shared module
 * holds both office components, the number mode and the last field-table row used; the free
 * functions reach it through a helper that creates it on first use. A fill reads values from a
 * data set, converts them by field kind and writes them to the word processor if it has a document
 * open, else to the spreadsheet. With neither open, the writes do nothing. PrepareFieldSheet must
 * run before a field table is written, because it resets the row counter and picks the target
 * sheet.
 */
#include "documents/dot/dotdm.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "framework/amounts.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>

namespace {

// The one shared module. The destructor sets this back to null, so it never dangles, whether
// FreeDotDM or the owning application object deletes it.
TdotDM *g_dotDM = nullptr;
// Not owned here: whoever sets it keeps the package alive while it is in place.
TOVPackage *g_testPackage = nullptr;

// The module's components reach their office through the template package.
class TDotWordProcessor : public TZOVWordProcessor
{
public:
    using TZOVWordProcessor::TZOVWordProcessor;

protected:
    // Asks for the package at the moment an office is needed, so a change of provider or of test
    // package takes effect then. Null means that there is no package or that it has no word
    // processor.
    TOVAbstractOffice *CreateOffice() override
    {
        TOVPackage *package = DotOfficePackage();
        return package && package->IsWordProcessorInstalled() ? package->NewWordProcessor() : nullptr;
    }
};

class TDotSpreadSheet : public TZOVSpreadSheet
{
public:
    using TZOVSpreadSheet::TZOVSpreadSheet;

protected:
    TOVAbstractOffice *CreateOffice() override
    {
        TOVPackage *package = DotOfficePackage();
        return package && package->IsSpreadSheetInstalled() ? package->NewSpreadSheet() : nullptr;
    }
};

// %1 is the variable name and %2 the sheet. The lookup finds the name in column A and gives column
// 3, the value; the closing 0 asks for an exact match, so the rows need no sorting. Rows below
// 2000 are outside the range.
const QString kLookupPattern = QStringLiteral("VLOOKUP(\"%1\";%2!A1:D2000;3;0)");
const QString kLookupSheet = QStringLiteral("QiroTemplatesRange");

// Creates the module when needed, so the routines below can use the reference without a null
// check.
TdotDM &dotModule()
{
    EnsureDotDM();
    return *g_dotDM;
}

QString dotCellName(const QString &column, int row)
{
    return column + QString::number(row);
}

QString dotLookupFormula(const QString &variableName)
{
    return kLookupPattern.arg(variableName, kLookupSheet);
}

// 1899-12-30 is day zero of the OLE date count, which stands for "no date". Null, invalid and
// day-zero values are all treated as empty.
bool dotIsZeroDate(const QVariant &value, const QDateTime &dateTime)
{
    return value.isNull() || !dateTime.isValid() || dateTime.date() == QDate(1899, 12, 30);
}

} // namespace

// ---------------------------------------------------------------------------------
// The module

TdotDM::TdotDM(QObject *owner)
    : QObject(owner), m_wordProc(std::make_unique<TDotWordProcessor>()), m_spreadSheet(std::make_unique<TDotSpreadSheet>())
{
    setObjectName(QStringLiteral("dotDM"));
    m_wordProc->setObjectName(QStringLiteral("WordProc"));
    m_wordProc->SetVariableHandling(ovvhAutoAdd);
    m_spreadSheet->setObjectName(QStringLiteral("SpreadSheet"));
}

TdotDM::~TdotDM()
{
    // Only the registered module clears the pointer; destroying another instance leaves the shared
    // one in place.
    if (g_dotDM == this)
        g_dotDM = nullptr;
}

bool TdotDM::WordActive() const
{
    // The order matters: the office object is tested before it is asked about its document, since
    // a component can be without one.
    return m_wordProc->Active() && m_wordProc->Office() && m_wordProc->Office()->GetDocOpen();
}

bool TdotDM::SheetActive() const
{
    return m_spreadSheet->Active() && m_spreadSheet->Office() && m_spreadSheet->Office()->GetDocOpen();
}

bool EnsureDotDM()
{
    // The application object becomes the parent, so Qt deletes the module at the end if FreeDotDM
    // was not called before.
    if (!g_dotDM)
        g_dotDM = new TdotDM(QApplication::instance());
    return g_dotDM != nullptr;
}

TdotDM *DotDM()
{
    return g_dotDM;
}

void FreeDotDM()
{
    delete g_dotDM;
    g_dotDM = nullptr;
}

bool DotOfficeProgramInstalled(int kind)
{
    TOVPackage *package = DotOfficePackage();
    // Only kind 2 means the spreadsheet; every other number is answered for the word processor.
    return package && (kind == 2 ? package->IsSpreadSheetInstalled() : package->IsWordProcessorInstalled());
}

// The test package wins, then the active provider's package, then OpenOffice from the package
// list. The result may be null, so callers check it.
TOVPackage *DotOfficePackage()
{
    if (g_testPackage)
        return g_testPackage;
    TZOVOfficeProvider *provider = GetActiveOfficeProvider();
    TOVPackage *package = provider ? provider->GetPackage() : nullptr;
    TOVPackageList &list = TOVPackageList::Instance();
    // If the lookup throws, package keeps what it had: null, or the workbook-file package. This is
    // why callers also ask whether the program they need is installed.
    if (!package || package->GetKind() == ovWorkbookFile) {
        // The list answers a kind it does not hold with an error: no office package of that
        // kind means none is there to make the document with.
        try {
            package = list.GetPackageByKind(ovOpenOffice);
        } catch (const EOVOfficeError &) {
        }
    }
    return package;
}

bool DotWordProcessorInstalled()
{
    return DotOfficeProgramInstalled(1);
}

void SetDotOfficePackage(TOVPackage *package)
{
    g_testPackage = package;
}

// ---------------------------------------------------------------------------------
// Captions and catalogues

QString DotFieldCaption(const DOT_REC &field, const QString &group)
{
    // The text id gives the caption in the current language, with the Hungarian caption passed
    // along as default. If the result is empty the variable name stands in, so a catalogue line is
    // not left without a label. Group "Vevő" and caption "Név" give "Vevő Név".
    QString caption = field.textId != 0 ? GetLangText(field.textId, field.caption) : field.caption;
    if (caption.isEmpty())
        caption = field.variableName;
    return group.isEmpty() ? caption : group + QLatin1Char(' ') + caption;
}

// The field keeps its display caption and its group apart; every catalogue puts the
// two together, so a caption never carries its group twice.
void ApplyFieldGroup(TDotFields &fields, const QString &group)
{
    for (DOT_REC &field : fields) {
        field.caption = DotFieldCaption(field, QString());
        // The caption now holds the resolved text. Clearing the id stops DotFieldCaption from
        // looking it up again, and applying another group later replaces the first instead of
        // adding to it.
        field.textId = 0;
        field.group = group;
    }
}

void AddTemplateField(const QString &variableName, const QString &caption)
{
    TdotDM &m = dotModule();
    if (m.WordActive()) {
        // A new variable starts with its own name in brackets, so city shows as [city] until it is
        // filled. A variable already in the document keeps its value.
        if (!m.WordProc()->GetVariableExists(variableName))
            m.WordProc()->AddVariable(variableName, QLatin1Char('[') + variableName + QLatin1Char(']'));
    } else if (m.SheetActive()) {
        // The counter holds the last row used, so it is raised before writing: after
        // PrepareFieldSheet sets it to 0, the first field lands in row 1.
        const int row = ++m.fieldSheetRow;
        TZOVSpreadSheet *sheet = m.SpreadSheet();
        sheet->SetRangeValue(dotCellName(QStringLiteral("A"), row), variableName);
        try {
            // The cell is named after the variable because SetTemplateVariable later finds its
            // target by that range name.
            if (TOVAbstractSheetRange *range = sheet->GetRange(dotCellName(QStringLiteral("A"), row)))
                range->SetName(variableName);
        } catch (const EOVOfficeError &) {
            // A name the office refuses leaves the cell unnamed; the list goes on.
        }
        sheet->SetRangeValue(dotCellName(QStringLiteral("B"), row),
                             (caption.trimmed().isEmpty() ? variableName : caption) + QLatin1Char('\t'));
        sheet->SetRangeValue(dotCellName(QStringLiteral("C"), row), variableName);
    }
}

void AddTemplateFields(const TDotFields &fields, bool tableMode)
{
    if (tableMode) {
        // Without a data set the table shows each variable's name in the value column, which makes
        // it a catalogue.
        WriteFieldTable(fields, nullptr, false);
        return;
    }
    for (const DOT_REC &field : fields)
        AddTemplateField(field.variableName, DotFieldCaption(field, field.group));
}

void InsertTemplateField(const QString &variableName, const QString &caption)
{
    TdotDM &m = dotModule();
    // Works for the word processor only; with just a spreadsheet open nothing is inserted.
    if (m.WordActive())
        m.WordProc()->InsertVariableToEnd(variableName, caption);
}

void InsertTemplateFields(const TDotFields &fields)
{
    for (const DOT_REC &field : fields)
        if (!field.alias)
            InsertTemplateField(field.variableName, DotFieldCaption(field, field.group));
}

// ---------------------------------------------------------------------------------
// Values

bool GetTemplateFieldValue(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value)
{
    // No record counts as an empty text and as success for every kind, so the field is not looked
    // up at all.
    if (!dataSet || dataSet->IsEmpty()) {
        value = QString();
        return true;
    }
    const TField *field = dataSet->FieldByName(fieldName);
    // In number mode 1 numbers become formatted text and null counts as 0. In any other mode the
    // raw value passes through, so a spreadsheet gets a number it can calculate with, and null
    // stays null.
    const bool formatted = dotModule().numberMode == 1;
    switch (kind) {
    case 1:
        value = field->AsString();
        return true;
    case 2:
    case 3:
    case 4:
    case 6:
        value = formatted ? QVariant(FormatMoneyValue(-1, field->IsNull() ? 0.0 : field->AsFloat())) : field->Value();
        return true;
    case 5:
        // Only null decides: a field that holds 0 or an empty text still gives "Igen".
        value = field->IsNull() ? GetLangText(-101, QStringLiteral("Nem")) : GetLangText(-100, QStringLiteral("Igen"));
        return true;
    case 7:
        value = formatted ? QVariant(FormatMoney2Dec(field->IsNull() ? 0.0 : field->AsFloat())) : field->Value();
        return true;
    case 9:
    case 11:
    case 10: {
        const QVariant raw = field->Value();
        // A null field is not converted; it goes on as an invalid date and ends as empty text.
        const QDateTime at = raw.isNull() ? QDateTime() : field->AsDateTime();
        if (dotIsZeroDate(raw, at)) {
            value = QString();
            return true;
        }
        const TFormatSettings &settings = TFormatSettings::Current();
        value = qiro::FormatDateText(at, kind == 10 ? settings.ShortTimeFormat : settings.ShortDateFormat, settings);
        return true;
    }
    case 16: {
        bool negative = false;
        QString words;
        AmountToWords(negative, qiro::kWordsHungarian, words, field->IsNull() ? 0.0 : field->AsFloat());
        value = words;
        return true;
    }
    default:
        ShowProgramError(QStringLiteral("Invalid _type specified!"));
        // Callers here ignore the false result and go on with this null value, which
        // SetTemplateVariable writes to a word processor as empty text.
        value = QVariant();
        return false;
    }
}

// Names that the open document lacks are skipped silently, so a template may use any part of the
// field list.
void SetTemplateVariable(const QString &variableName, const QVariant &value)
{
    TdotDM &m = dotModule();
    if (m.WordActive()) {
        if (m.WordProc()->GetVariableExists(variableName))
            m.WordProc()->SetVariableByName(variableName, value.isNull() ? QVariant(QString()) : value);
    } else if (m.SheetActive()) {
        if (m.SpreadSheet()->GetNamedRangeExists(variableName))
            m.SpreadSheet()->SetNamedRangeValue(variableName, value);
    }
}

void SetTemplateVariableFromField(TDataSet *dataSet, const QString &variableName, const QString &fieldName, int kind)
{
    QVariant value;
    GetTemplateFieldValue(dataSet, fieldName, kind, value);
    SetTemplateVariable(variableName, value);
}

void SetTemplateVariableFromList(const QString &variableName, const QStringList &lines)
{
    TdotDM &m = dotModule();
    if (m.WordActive()) {
        // The word processor receives the list itself; a spreadsheet cell gets one text with line
        // breaks between the entries.
        if (m.WordProc()->GetVariableExists(variableName))
            m.WordProc()->SetVariableByName(variableName, lines);
    } else if (m.SheetActive()) {
        if (m.SpreadSheet()->GetNamedRangeExists(variableName))
            m.SpreadSheet()->SetNamedRangeValue(variableName, lines.join(QLatin1Char('\n')));
    }
}

void ClearTemplateFields(const TDotFields &fields)
{
    // Writing empty text removes the bracketed placeholders and any values from an earlier fill.
    for (const DOT_REC &field : fields)
        SetTemplateVariable(field.variableName, QString());
}

void FillTemplateFields(const TDotFields &fields, TDataSet *dataSet, bool tableMode)
{
    if (tableMode) {
        WriteFieldTable(fields, dataSet, false);
        return;
    }
    if (!dataSet || dataSet->IsEmpty()) {
        ClearTemplateFields(fields);
        return;
    }
    // Reads the record the data set stands on and does not move it, so the caller positions it
    // first.
    for (const DOT_REC &field : fields)
        SetTemplateVariableFromField(dataSet, field.variableName, field.fieldName, field.kind);
}

namespace {

// The row of a code/value data set whose code is the field name (letter case ignored).
bool dotLocateCode(TDataSet *dataSet, const QString &code)
{
    return dataSet->Locate(QStringLiteral("code"), code, loCaseInsensitive);
}

} // namespace

void FillTemplateFieldsByCode(const TDotFields &fields, TDataSet *dataSet, bool tableMode)
{
    if (tableMode) {
        WriteFieldTable(fields, dataSet, true);
        return;
    }
    if (!dataSet || dataSet->IsEmpty()) {
        ClearTemplateFields(fields);
        return;
    }
    // Here each field has its own row: the field name is the code and data_value holds the value.
    // A code without a row leaves its variable unchanged, whereas an empty data set clears them
    // all. Locate moves the current row.
    for (const DOT_REC &field : fields)
        if (dotLocateCode(dataSet, field.fieldName))
            SetTemplateVariableFromField(dataSet, field.variableName, QStringLiteral("data_value"), field.kind);
}

namespace {

void dotRunSql(TZRpcClientDBQuery *query, const QString &sql, const QVariantMap &params)
{
    // The query is closed before its text changes, and parameters are set after the text because
    // they are looked up by the names in it. Each key of params must therefore occur in the SQL.
    // The query stays open for the caller to read.
    query->Close();
    query->SetSql({sql});
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        qiro::Param *p = query->ParamByName(it.key());
        p->dataType = qiro::ParamDataTypeOf(it.value());
        p->value = it.value();
    }
    query->Open();
}

} // namespace

void FillTemplateFieldsFromSql(const TDotFields &fields, TZRpcClientDBQuery *query, const QString &sql,
                               const QVariantMap &params)
{
    dotRunSql(query, sql, params);
    FillTemplateFields(fields, query, false);
}

void FillTemplateListFields(const TDotFields &fields, TDataSet *dataSet, bool commaMode, bool tableMode)
{
    // Table mode still writes a row per field here, so the lookups find the names; otherwise the
    // variables are emptied.
    if (!dataSet || dataSet->IsEmpty()) {
        if (tableMode)
            WriteFieldTable(fields, dataSet, false);
        else
            ClearTemplateFields(fields);
        return;
    }
    // One list per field, collected over all rows: the records (A, 1) and (B, 2) give the lists A,
    // B and 1, 2. The data set is left at its end.
    QVector<QStringList> lists(fields.size());
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        for (int i = 0; i < fields.size(); ++i) {
            QVariant value;
            GetTemplateFieldValue(dataSet, fields.at(i).fieldName, fields.at(i).kind, value);
            lists[i] << value.toString();
        }
    for (int i = 0; i < fields.size(); ++i) {
        const DOT_REC &field = fields.at(i);
        if (commaMode) {
            // The values A and "B" become A,B, because double quotes are removed after joining.
            const QString value = lists.at(i).join(QLatin1Char(',')).remove(QLatin1Char('"'));
            if (tableMode)
                AddFieldTableRow(field.variableName, DotFieldCaption(field, field.group), value);
            else
                SetTemplateVariable(field.variableName, value);
        } else if (tableMode) {
            AddFieldTableRow(field.variableName, DotFieldCaption(field, field.group), lists.at(i).join(QLatin1Char('\n')));
        } else {
            SetTemplateVariableFromList(field.variableName, lists.at(i));
        }
    }
}

void FillTemplateListFieldsFromSql(const TDotFields &fields, TZRpcClientDBQuery *query, const QString &sql,
                                   const QVariantMap &params)
{
    dotRunSql(query, sql, params);
    FillTemplateListFields(fields, query, false, false);
}

void AddFieldTableRow(const QString &variableName, const QString &caption, const QVariant &value)
{
    TdotDM &m = dotModule();
    if (!m.SheetActive())
        return;
    const int row = ++m.fieldSheetRow;
    // The bounds are first and last row, then first and last column, so indexes start at 1. The
    // cells are name, caption, value and lookup formula.
    VariantArray2D array(1, 1, 1, 4);
    array.At(1, 1) = variableName;
    array.At(1, 2) = caption;
    array.At(1, 3) = value;
    array.At(1, 4) = dotLookupFormula(variableName);
    m.SpreadSheet()->SetRangeValue(dotCellName(QStringLiteral("A"), row) + QLatin1Char(':') + dotCellName(QStringLiteral("D"), row),
                                   QVariant::fromValue(array));
}

void WriteFieldTable(const TDotFields &fields, TDataSet *dataSet, bool codeMode)
{
    TdotDM &m = dotModule();
    if (fields.isEmpty())
        return;
    VariantArray2D array(1, int(fields.size()), 1, 4);
    for (int i = 0; i < fields.size(); ++i) {
        const DOT_REC &field = fields.at(i);
        QVariant value;
        // Three cases: no data set gives the variable name, an empty one gives empty text, and a
        // filled one is read. In code mode the value is taken as plain text whatever the field's
        // kind, and a missing code gives empty text.
        if (!dataSet)
            value = field.variableName;
        else if (dataSet->IsEmpty())
            value = QString();
        else if (codeMode)
            value = dotLocateCode(dataSet, field.fieldName) ? dataSet->FieldByName(QStringLiteral("data_value"))->AsString()
                                                         : QString();
        else
            GetTemplateFieldValue(dataSet, field.fieldName, field.kind, value);
        array.At(i + 1, 1) = field.variableName;
        array.At(i + 1, 2) = DotFieldCaption(field, field.group);
        array.At(i + 1, 3) = value;
        array.At(i + 1, 4) = dotLookupFormula(field.variableName);
    }
    // With 3 rows used and 4 fields the block is A4:D7, written in one call, and the counter moves
    // on to 7.
    const int first = m.fieldSheetRow + 1;
    const int last = m.fieldSheetRow + int(fields.size());
    if (m.SheetActive())
        m.SpreadSheet()->SetRangeValue(dotCellName(QStringLiteral("A"), first) + QLatin1Char(':') +
                                           dotCellName(QStringLiteral("D"), last),
                                       QVariant::fromValue(array));
    m.fieldSheetRow = last;
}

// The comparison is exact, including letter case. The index counts from 0, and -1 means there is
// no such sheet or no sheet list.
int SheetIndexByName(TZOVSpreadSheet *sheet, const QString &name)
{
    TOVAbstractSheetList *sheets = sheet ? sheet->GetSheets() : nullptr;
    if (!sheets)
        return -1;
    for (int i = 0; i < sheets->GetCount(); ++i)
        if (sheets->GetSheet(i)->GetName() == name)
            return i;
    return -1;
}

void PrepareFieldSheet(TZOVSpreadSheet *sheet, const QString &nameIn, bool recreate)
{
    TdotDM &m = dotModule();
    // Reset before the checks, so the numbering restarts even when no spreadsheet is open.
    m.fieldSheetRow = 0;
    if (!sheet || !m.SheetActive())
        return;
    const QString name = nameIn.isEmpty() ? QStringLiteral("QiroTemplates") : nameIn;
    TOVAbstractSheetList *sheets = sheet->GetSheets();
    int index = SheetIndexByName(sheet, name);
    // Without recreate an existing sheet is used again and its old cells stay until new rows
    // overwrite them from row 1. After a deletion the index is dropped, so a new sheet is inserted
    // below.
    if (index >= 0 && recreate) {
        sheets->Delete(sheets->GetSheet(index));
        index = -1;
    }
    TOVAbstractSheet *target = index >= 0 ? sheets->GetSheet(index) : nullptr;
    if (!target) {
        // With 3 sheets the position is 2; the lower bound keeps it at 0 when the count is 0.
        target = sheets->Insert(std::max(0, sheets->GetCount() - 1));
        try {
            target->SetName(name);
        } catch (const EOVOfficeError &) {
            // The sheet keeps the office's own name.
        }
    }
    target->Activate();
    // The cells the field routines write go to the sheet made active here.
    sheet->SetSheetIndex(target->GetIndex());
}

// ---------------------------------------------------------------------------------
// Print-history snapshots

std::unique_ptr<TDataSet> GetTemplatePrintHistory(const QString &method, const QVariantList &args)
{
    auto rows = std::make_unique<TZRpcClientDBDataset>();
    // The arguments go to the server by position, so their order must match the called method. The
    // answer is loaded into a data set of its own that the caller owns.
    rows->LoadJsonResult(Tdata_mod::Instance()->GetAppSession()->Call(QStringLiteral("PrintTemplateInterface.") + method, args));
    return rows;
}

std::unique_ptr<TDataSet> GetTemplatePrintHistorySite(int printHistId, int role)
{
    return GetTemplatePrintHistory(QStringLiteral("get_template_print_history_site"), {printHistId, role});
}

std::unique_ptr<TDataSet> GetTemplatePrintHistoryVehicle(int printHistId, int role)
{
    return GetTemplatePrintHistory(QStringLiteral("get_template_print_history_vehicle"), {printHistId, role});
}

std::unique_ptr<TDataSet> GetTemplatePrintHistoryCustomer(int printHistId, int role)
{
    return GetTemplatePrintHistory(QStringLiteral("get_template_print_history_customer"), {printHistId, role});
}

std::unique_ptr<TDataSet> GetTemplatePrintHistoryUser(int printHistId, int role)
{
    return GetTemplatePrintHistory(QStringLiteral("get_template_print_history_user"), {printHistId, role});
}

void FillSiteFieldsFromHistory(const TDotFields &fields, int printHistId, int role)
{
    // The temporary data set lives until the end of this statement, so it is valid throughout the
    // fill and freed right after. A snapshot without rows clears the fields.
    FillTemplateFields(fields, GetTemplatePrintHistorySite(printHistId, role).get(), false);
}

void FillVehicleFieldsFromHistory(const TDotFields &fields, int printHistId, int role)
{
    FillTemplateFields(fields, GetTemplatePrintHistoryVehicle(printHistId, role).get(), false);
}

void FillCustomerFieldsFromHistory(const TDotFields &fields, int printHistId, int role)
{
    FillTemplateFields(fields, GetTemplatePrintHistoryCustomer(printHistId, role).get(), false);
}

void FillUserFieldsFromHistory(const TDotFields &fields, int printHistId, int role)
{
    // As with the other snapshots, only the first argument of the fill differs in purpose from
    // role to role: the field list decides which variables the role's data reaches.
    FillTemplateFields(fields, GetTemplatePrintHistoryUser(printHistId, role).get(), false);
}
