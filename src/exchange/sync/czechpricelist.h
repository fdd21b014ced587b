#pragma once
// The Czech new-vehicle price list of one model, taken from the manufacturer's workbook in
// two stages: the cover, entity, feature and colour sheets into the server's staging
// tables ("Adatbázisba átvitel"), then the finalisation into the type catalogue. Which
// cell holds what comes from the server's definition table (czepl_define).

#include "controls/zform.h"
#include "office/workbookfile.h"

#include <QList>
#include <QStringList>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class TDataSource;
class TZCurrencyEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;

namespace qiro::exchange {

// One row of the definition table.
struct CzeplDefinition
{
    QString code, value, sqlField;
    int x = 0, y = 0;
};

// The text of a cell as the import reads it: a cell of a merged area gives the area's
// top-left value; an empty cell, and a text over 4,068 characters, give an empty text;
// a text keeps what the Central European code page holds; any other value its text in
// the program's number format. Row and column count from 1.
QString CzeplCellText(const qiro::office::WorkbookSheet &sheet, int row, int column);
// Whether a definition's column name may name a column of a staging table.
bool CzeplIsColumnName(const QString &name);

} // namespace qiro::exchange

class TCZE_ncar_pl_frm : public TZForm
{
    Q_OBJECT
public:
    explicit TCZE_ncar_pl_frm(QWidget *owner = nullptr);
    ~TCZE_ncar_pl_frm() override;

    QPushButton *btn_open_file = nullptr, *btn_import_to_temp = nullptr, *btm_import = nullptr, *btn_cancel = nullptr;
    QLineEdit *e_model = nullptr, *e_model_year = nullptr;
    TZCurrencyEdit *ce_margin_base = nullptr, *ce_margin_var = nullptr;
    QRadioButton *rb_with_vat = nullptr, *rb_without_vat = nullptr;
    QGroupBox *gb_cover = nullptr, *gb_motor = nullptr;
    QList<QLineEdit *> e_texts;           // e_1 ... e_8
    QList<TZDBLookupComboBox *> lcb_items; // lcb_1 ... lcb_7

    // Reads the workbook and its cover sheet (the dialog's answer).
    void OpenWorkbook(const QString &fileName);
    // The fifteen parts of the engine text joined by "@".
    QString MotorTemplate() const;
    // Stores the cover and the three sheets; false when a sheet failed.
    bool Transfer();
    void Finalise();
    int CoverId() const { return m_coverId; }

private:
    struct Header
    {
        QStringList fields;
        int first = 0;
        bool ok = true;
    };
    void openFileClicked();
    void readCoverSheet();
    bool loadDefinitions(const QString &prefix);
    const qiro::exchange::CzeplDefinition *definition(const QString &code) const;
    const qiro::exchange::CzeplDefinition *definitionByValue(const QString &value) const;
    bool activateSheet(const QString &name);
    Header readHeader(int column, int row, bool colourRule, int endColumn);
    QStringList readMatrix(int row, int column) const;
    bool importRows(const QString &table, const Header &header, int headerRow, int matrixColumn, int matrixCount);
    bool importEntitySheet();
    bool importFeatureSheet();
    bool importColorSheet();
    void setGroupsEnabled(bool on);

    qiro::office::WorkbookData m_book;
    qiro::office::WorkbookSheet *m_sheet = nullptr;
    QList<qiro::exchange::CzeplDefinition> m_defs;
    QString m_prefix;
    int m_coverId = 0;
    QString m_catalogId, m_featureTemplate, m_colorTemplate, m_wersTemplate;
    std::unique_ptr<TZRpcClientDBQuery> m_items;
    std::unique_ptr<TDataSource> m_itemSource;
};

// The message of the finalisation's result code (its text in place of %s).
QString CzeplFinaliseMessage(int code, const QString &detail);

void ShowCzechPriceListImport(QWidget *owner);
void RegisterCzechPriceListImport();
