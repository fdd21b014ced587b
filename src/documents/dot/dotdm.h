#pragma once
// The office template data module: the word processor and spreadsheet through which
// office templates receive the values of one business record, the vocabulary of
// template fields (document variable, caption, data field, value kind), reading and
// formatting field values from data sets, writing them into the open document, the
// field-list sheet of spreadsheet templates, and the print-history snapshots.
//
// Value kinds: 1 text; 2, 3, 4, 6 number (formatted text in number mode 1); 5 "Igen"
// or "Nem" by whether the field is null; 7 number with two decimals; 9, 11 date; 10
// time; 16 the amount in Hungarian words.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class TDataSet;
class TOVPackage;
class TZOVSpreadSheet;
class TZOVWordProcessor;
class TZRpcClientDBQuery;

// One template field.
struct DOT_REC
{
    quint8 kind = 1;
    QString fieldName;    // the data set's field, or the code of a code/value row
    QString variableName; // the document variable and spreadsheet name
    QString caption;      // default caption (Hungarian)
    int textId = 0;       // text id of the caption, 0 = none
    bool alias = false;   // receives its value but is not offered in field catalogues
    QString group;
    QVariant value;
};
using TDotFields = QVector<DOT_REC>;

class TdotDM : public QObject
{
public:
    explicit TdotDM(QObject *owner = nullptr);
    ~TdotDM() override;

    TZOVWordProcessor *WordProc() const { return m_wordProc.get(); }
    TZOVSpreadSheet *SpreadSheet() const { return m_spreadSheet.get(); }

    // Module state.
    int fieldSheetRow = 0;
    int numberMode = 1; // 1 word processor (numbers as formatted text), 2 spreadsheet

    // True while the component is connected to an open document.
    bool WordActive() const;
    bool SheetActive() const;

private:
    std::unique_ptr<TZOVWordProcessor> m_wordProc;
    std::unique_ptr<TZOVSpreadSheet> m_spreadSheet;
};

// Creates the module on first use; true when it exists.
bool EnsureDotDM();
TdotDM *DotDM();
// Frees the module (session end).
void FreeDotDM();

// The office package templates go through: the one of the active provider; the
// workbook-file package holds no templates, so then the OpenOffice package.
TOVPackage *DotOfficePackage();
// Whether that package has the program of a template kind (1 word processor, 2 spreadsheet).
bool DotOfficeProgramInstalled(int kind);
// Tests put their own package in place (null: back to the rule above).
void SetDotOfficePackage(TOVPackage *package);
// Whether the documents made from templates can be made in a word processor: asked of the
// package they are made with, whatever office the window's own provider names.
bool DotWordProcessorInstalled();

// The standard field tables copied with a variable prefix and a group.
void MakeSiteFields(TDotFields &fields, const QString &prefix, const QString &group);
void MakeVehicleFields(TDotFields &fields, const QString &prefix, const QString &group);
void MakeCustomerFields(TDotFields &fields, const QString &prefix, const QString &group);
void MakeUserFields(TDotFields &fields, const QString &prefix, const QString &group);
// Fields of a constant section table.
struct TDotFieldDef
{
    const char *fieldName;
    const char *variableName;
    const char *caption;
    int textId = 0;
    quint8 kind = 1;
    bool alias = false;
};
TDotFields MakeFields(std::initializer_list<TDotFieldDef> defs, const QString &prefix = QString(),
                      const QString &group = QString());

// The caption a catalogue shows: the group, a blank and the field's display caption.
QString DotFieldCaption(const DOT_REC &field, const QString &group);
void ApplyFieldGroup(TDotFields &fields, const QString &group);

void AddTemplateField(const QString &variableName, const QString &caption);
void AddTemplateFields(const TDotFields &fields, bool tableMode);
void InsertTemplateField(const QString &variableName, const QString &caption);
void InsertTemplateFields(const TDotFields &fields);
void SetTemplateVariable(const QString &variableName, const QVariant &value);
void SetTemplateVariableFromField(TDataSet *dataSet, const QString &variableName, const QString &fieldName, int kind);
void SetTemplateVariableFromList(const QString &variableName, const QStringList &lines);
void ClearTemplateFields(const TDotFields &fields);
void FillTemplateFields(const TDotFields &fields, TDataSet *dataSet, bool tableMode);
void FillTemplateFieldsByCode(const TDotFields &fields, TDataSet *dataSet, bool tableMode);
void FillTemplateFieldsFromSql(const TDotFields &fields, TZRpcClientDBQuery *query, const QString &sql,
                               const QVariantMap &params = {});
void FillTemplateListFields(const TDotFields &fields, TDataSet *dataSet, bool commaMode, bool tableMode);
void FillTemplateListFieldsFromSql(const TDotFields &fields, TZRpcClientDBQuery *query, const QString &sql,
                                   const QVariantMap &params = {});
void AddFieldTableRow(const QString &variableName, const QString &caption, const QVariant &value);
void WriteFieldTable(const TDotFields &fields, TDataSet *dataSet, bool codeMode);
// The value of a field by its kind; false (after the program error) for an unknown kind.
bool GetTemplateFieldValue(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value);
int SheetIndexByName(TZOVSpreadSheet *sheet, const QString &name);
void PrepareFieldSheet(TZOVSpreadSheet *sheet, const QString &name = QString(), bool recreate = false);

// Print-history snapshots: a data set of the server's snapshot of the site, vehicle,
// partner or user of a role. The caller owns the result.
std::unique_ptr<TDataSet> GetTemplatePrintHistorySite(int printHistId, int role);
std::unique_ptr<TDataSet> GetTemplatePrintHistoryVehicle(int printHistId, int role);
std::unique_ptr<TDataSet> GetTemplatePrintHistoryCustomer(int printHistId, int role);
std::unique_ptr<TDataSet> GetTemplatePrintHistoryUser(int printHistId, int role);
// The rows of any print-history call of PrintTemplateInterface by its method name.
std::unique_ptr<TDataSet> GetTemplatePrintHistory(const QString &method, const QVariantList &args);
void FillSiteFieldsFromHistory(const TDotFields &fields, int printHistId, int role);
void FillVehicleFieldsFromHistory(const TDotFields &fields, int printHistId, int role);
void FillCustomerFieldsFromHistory(const TDotFields &fields, int printHistId, int role);
void FillUserFieldsFromHistory(const TDotFields &fields, int printHistId, int role);

// ---------------------------------------------------------------------------------
// Document generation

using TDotFillProc = std::function<void()>;
using TDotFillIdProc = std::function<void(int)>;
// (record id, extra text, template id, template code, template description, office
// kind) -> print-history id, -1 for failure.
using TDotHistoryWriter =
    std::function<int(int, const QString &, const QString &, const QString &, const QString &, int)>;

// The document is kept in the user's documents folder, named by the title (else the
// template's name) and documentNumber (the record's number), with its PDF beside it
// where the office makes one; an earlier print is never written over.
// The first of the numbers given that is not blank: the number a kept document is named by.
QString KeptDocumentNumber(const QString &first, const QString &second, const QString &third = QString());
bool GenerateFromTemplate(const TDotFillProc &fieldSheetProc, const TDotHistoryWriter &writer,
                          const TDotFillIdProc &fillProc, int recordId, const QString &extraText,
                          const QString &templateCode, const QString &title, int officeKind,
                          const QString &documentNumber = QString());
// An empty title names the document "Bizonylat" in the closing message.
bool GenerateFromServerFile(const TDotFillIdProc &fillProc, int argument, const QString &serverFileName,
                            int officeKind, const QString &printFileName, const QString &title = QString());
void GenerateWordFieldList(const QString &targetFile, const TDotFillProc &first, const TDotFillProc &second);
void GenerateSheetFieldList(const QString &targetFile, const TDotFillProc &fill);
void OpenWordDocumentFilled(const QString &fileName, const TDotFillProc &fill);
void OpenSheetDocumentFilled(const QString &fileName, const TDotFillProc &fill);
// The headless office shows nothing: a finished document is saved and opened with the
// desktop's application for its type (qiro::OpenUrl).

